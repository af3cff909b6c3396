#include "support/foreach.h"

// Out of line so the ranges' shared vtable has one home.
qob::detail::foreach::Range::~Range() = default;
