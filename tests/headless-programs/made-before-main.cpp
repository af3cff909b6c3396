// A square made at namespace scope, before Main begins, in a program that
// does have the library's entry.
#include "support/main.h"
#include "support/objects.h"

GRect square(20, 20, 40, 40);

int Main() { return 0; }
