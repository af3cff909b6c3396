// How Map and Set compare keys: K's < as a three-way comparison of one
// search key with the keys of the tree, made once per search.
#ifndef SUPPORT_INTERNAL_KEY_ORDER_H
#define SUPPORT_INTERNAL_KEY_ORDER_H

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace qob::detail {

template <typename K>
class KeyOrder {
public:
    explicit KeyOrder(const K& key) : key(key) {}
    int compareTo(const K& other) const {
        const std::less<K> less;
        return less(key, other) ? -1 : less(other, key) ? +1 : 0;
    }

private:
    const K& key;
};

// Byte order. Strings of up to 8 bytes compare as one big-endian word each,
// with no call and no loop; the search key's word is made once.
template <>
class KeyOrder<std::string> {
public:
    explicit KeyOrder(const std::string& key) : key(key), keyIsShort(isShort(key)) {
        if (keyIsShort) keyWord = wordOf(key);
    }

    int compareTo(const std::string& other) const {
        if (!keyIsShort || !isShort(other)) return compareLong(key, other);
        const std::uint64_t otherWord = wordOf(other);
        const int byWord = (keyWord > otherWord) - (keyWord < otherWord);
        return byWord != 0 ? byWord : (key.size() > other.size()) - (key.size() < other.size());
    }

private:
    // Kept out of line so that the short path above stays small enough to
    // inline into the search loops.
    [[gnu::noinline]] static int compareLong(const std::string& a, const std::string& b) {
        return a.compare(b);
    }

    // Every buffer of capacity 7 or more, such as a short string's own,
    // can be read 8 bytes wide.
    static bool isShort(const std::string& s) { return s.size() <= 8 && s.capacity() >= 7; }

    // The bytes in order of significance, zero past the end.
    static std::uint64_t wordOf(const std::string& s) {
        std::uint64_t word;
        std::memcpy(&word, s.data(), 8);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        word = __builtin_bswap64(word);
#endif
        const std::size_t n = s.size();
        return n == 8 ? word : word & ~(~std::uint64_t(0) >> (8 * n));
    }

    const std::string& key;
    bool keyIsShort;
    std::uint64_t keyWord = 0;
};

}  // namespace qob::detail

#endif
