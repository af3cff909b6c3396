// A main of its own after the entry header.
#include "support/main.h"

int main() { return 0; }
