// HashSet is a template and lives in its header.
#include "support/hashset.h"
