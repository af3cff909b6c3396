/// @file
/// FOR_EACH, a loop over the elements of a collection.
#ifndef SUPPORT_FOREACH_H
#define SUPPORT_FOREACH_H

#include "support/internal/foreach.h"

/// Runs the loop's body once for each element of collection, in the
/// collection's order, with the element in the variable that declaration
/// declares:
/// <!-- example: Map<std::string, int> legs; legs["cat"] = 4; -->
/// @code
/// FOR_EACH (std::string animal, legs) {
///     std::cout << animal << " " << legs[animal] << std::endl;
/// }
/// @endcode
/// The loop walks a copy of the collection made as it starts, so its body may
/// change the collection itself. `break`, `continue` and exceptions act as in
/// any loop. Any collection that can be copied and has begin() and end()
/// works, the library's and the standard ones alike, if its iterator has ==,
/// * and prefix ++.
// The outer loop fetches one element per pass; the inner loop runs the body
// at most once per pass. A break leaves the inner loop with phase 2, which
// ends the outer one too.
#define FOR_EACH(declaration, collection)                                                         \
    for (::qob::detail::foreach::State qobForEachState; qobForEachState.phase < 2;)               \
        for (declaration = ::qob::detail::foreach::Hook(                                          \
                 qobForEachState, qobForEachState.phase == 0                                      \
                                      ? ::qob::detail::foreach::Init(qobForEachState, collection) \
                                      : nullptr);                                                 \
             qobForEachState.phase++ == 1; qobForEachState.phase = 0)

#endif
