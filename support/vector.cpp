// Vector is a template and lives in its header.
#include "support/vector.h"
