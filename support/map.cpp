#include "support/map.h"
