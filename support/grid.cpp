// Grid is a template and lives in its header.
#include "support/grid.h"
