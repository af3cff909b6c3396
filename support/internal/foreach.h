// The run-time side of FOR_EACH: the loop's state and the copy of the
// collection it walks. Only the macro in support/foreach.h uses it.
#ifndef SUPPORT_INTERNAL_FOREACH_H
#define SUPPORT_INTERNAL_FOREACH_H

#include <type_traits>
#include <utility>

namespace qob::detail::foreach {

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

}  // namespace qob::detail::foreach

#endif
