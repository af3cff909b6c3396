// Half of a circle for the layer check to find.
#include "support/second.h"
