#include "support/set.h"
