#include "support/foreach.h"

// Out of line so the ranges' shared vtable has one home.
_fe::Range::~Range() = default;
