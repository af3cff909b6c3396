// Queue is a template and lives in its header.
#include "support/queue.h"
