// Stack is a template and lives in its header.
#include "support/stack.h"
