// Arena<T>: records of one type carved in order from chunks, released only
// all together. A tree takes its nodes from an arena of its own: no
// allocator call per node, a tree's nodes lie side by side (in key order
// when keys arrive in order), and a whole tree goes in one sweep over its
// chunks instead of a walk.
#ifndef SUPPORT_INTERNAL_ARENA_H
#define SUPPORT_INTERNAL_ARENA_H

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace qob::detail {

template <typename T>
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    Arena(Arena&& other) noexcept { swap(other); }
    Arena& operator=(Arena&& other) noexcept {
        Arena old(std::move(other));
        swap(old);
        return *this;
    }
    ~Arena() { clear(); }

    // Builds a record in the next free place. If the constructor throws,
    // the place stays free.
    template <typename... Args>
    T* make(Args&&... args) {
        if (next == limit) addChunk(1);
        T* record = new (next) T{std::forward<Args>(args)...};
        ++next;
        return record;
    }

    // Room for n more records without a further chunk, as when copying a
    // tree of known size.
    void reserve(std::size_t n) {
        if (static_cast<std::size_t>(limit - next) < n) addChunk(n);
    }

    // Calls fn(record) for every record, newest chunk first and in the
    // order made within a chunk: a sweep through memory, with none of a
    // tree walk's jumps.
    template <typename F>
    void forEach(F fn) const {
        const T* end = next;
        for (Chunk* chunk = current; chunk != nullptr; chunk = chunk->previous) {
            for (const T* record = chunk->records(); record != end; ++record) fn(*record);
            if (chunk->previous != nullptr)
                end = chunk->previous->records() + chunk->previous->capacity;
        }
    }

    // Destroys every record, then frees the chunks.
    void clear() noexcept {
        while (current != nullptr) {
            Chunk* chunk = current;
            if constexpr (!std::is_trivially_destructible_v<T>) {
                for (T* record = chunk->records(); record != next; ++record) record->~T();
            }
            current = chunk->previous;
            next = current == nullptr ? nullptr : current->records() + current->capacity;
            ::operator delete(chunk);
        }
        next = limit = nullptr;
        planned = FIRST_CHUNK;
    }

    void swap(Arena& other) noexcept {
        std::swap(current, other.current);
        std::swap(next, other.next);
        std::swap(limit, other.limit);
        std::swap(planned, other.planned);
    }

private:
    // The header is padded so that the records after it are aligned.
    struct alignas(std::max_align_t) Chunk {
        Chunk* previous;
        std::size_t capacity;
        T* records() { return reinterpret_cast<T*>(this + 1); }
    };
    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned records");

    // Chunks double from a few records, so small trees stay small, up to
    // about 64 KiB, so that a large tree wastes little at its end.
    static constexpr std::size_t FIRST_CHUNK = 4;
    static constexpr std::size_t LARGEST_CHUNK = sizeof(T) >= 65536 ? 1 : 65536 / sizeof(T);

    // The old chunk's unused places are given up; only a reserve() can
    // leave any.
    void addChunk(std::size_t atLeast) {
        const std::size_t capacity = atLeast > planned ? atLeast : planned;
        void* memory = ::operator new(sizeof(Chunk) + capacity * sizeof(T));
        Chunk* chunk = new (memory) Chunk{current, capacity};
        if (current != nullptr && next != limit) current->capacity = next - current->records();
        current = chunk;
        next = chunk->records();
        limit = next + capacity;
        if (planned < LARGEST_CHUNK)
            planned = 2 * planned < LARGEST_CHUNK ? 2 * planned : LARGEST_CHUNK;
    }

    Chunk* current = nullptr;
    T* next = nullptr;   // the next free place in current
    T* limit = nullptr;  // the end of current
    std::size_t planned = FIRST_CHUNK;
};

}  // namespace qob::detail

#endif
