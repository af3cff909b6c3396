// Main, with the entry header.
#include "support/main.h"

int Main() { return 0; }
