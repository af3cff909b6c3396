// Another source that includes the entry header too.
#include "support/main.h"

int helper() { return 1; }
