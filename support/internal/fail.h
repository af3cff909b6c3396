// The one way a checked collection reports a misuse.
#ifndef SUPPORT_INTERNAL_FAIL_H
#define SUPPORT_INTERNAL_FAIL_H

#include "support/error.h"

namespace qob::detail {

// Out of line and cold, so that the checked accessors calling it stay small
// enough to inline into loops.
[[noreturn, gnu::cold, gnu::noinline]] inline void fail(const char* message) { error(message); }

}  // namespace qob::detail

#endif
