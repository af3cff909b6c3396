// The other half.
#include "support/first.h"
