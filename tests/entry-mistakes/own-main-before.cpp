// A main of its own before the entry header.
int main() { return 0; }

#include "support/main.h"
