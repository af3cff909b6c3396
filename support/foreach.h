/// @file
/// FOR_EACH, a loop over the elements of a collection.
#ifndef SUPPORT_FOREACH_H
#define SUPPORT_FOREACH_H

#include <type_traits>
#include <utility>

namespace _fe {

class Range {
public:
    virtual ~Range();
};

// phase: 0 before the first element, 1 right after one was handed out,
// 2 while the body runs or once the elements are used up, 3 at the end.
class State {
public:
    State() : phase(0), range(nullptr) {}
    ~State() { delete range; }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    int phase;
    Range* range;
};

template <typename X>
class CRange : public Range {
public:
    using Iterator = decltype(std::declval<X&>().begin());
    using Element = std::decay_t<decltype(*std::declval<Iterator&>())>;

    explicit CRange(const X& source)
        : collection(source), current(collection.begin()), limit(collection.end()) {}

    X collection;
    Iterator current;
    Iterator limit;
};

template <typename X>
CRange<X>* Init(State& state, const X& collection) {
    CRange<X>* range = new CRange<X>(collection);
    state.range = range;
    return range;
}

template <typename R, typename T>
T HookImpl(State& state) {
    R& r = static_cast<R&>(*state.range);
    if (r.current == r.limit) {
        state.phase = 2;
        return T();
    }
    state.phase = 1;
    T element = *r.current;
    ++r.current;
    return element;
}

// The range argument only carries the collection's type.
template <typename X>
typename CRange<X>::Element Hook(State& state, CRange<X>*) {
    return HookImpl<CRange<X>, typename CRange<X>::Element>(state);
}

}  // namespace _fe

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
    for (::_fe::State _fe_state; _fe_state.phase < 2;)                                            \
        for (declaration = ::_fe::Hook(                                                           \
                 _fe_state, _fe_state.phase == 0 ? ::_fe::Init(_fe_state, collection) : nullptr); \
             _fe_state.phase++ == 1; _fe_state.phase = 0)

#endif
