// PriorityQueue is a template and lives in its header.
#include "support/priorityqueue.h"
