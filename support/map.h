/// @file
/// Map<K, V>, a map from keys to values kept in the order of its keys.
#ifndef SUPPORT_MAP_H
#define SUPPORT_MAP_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <typeinfo>
#include <utility>

#include "support/internal/arena.h"
#include "support/stack.h"

/// @cond
// The standard less-than order of K as a three-way comparison of one key
// with others, for the searches of maps that use it.
template <typename K>
class DefaultKeyOrder {
public:
    explicit DefaultKeyOrder(const K& key) : key(key) {}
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
class DefaultKeyOrder<std::string> {
public:
    explicit DefaultKeyOrder(const std::string& key) : key(key), keyIsShort(isShort(key)) {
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
/// @endcond

/// A map from keys to values, kept in increasing order of its keys (their <
/// operator). Each key is there at most once. It holds copies of its keys and
/// values, and copying the map copies them all. A search, an insertion and a
/// step of a walk take time that grows with the logarithm of its size.
/// Entries leave only all at once, by clear().
/// @code
/// Map<std::string, int> legs;
/// legs["spider"] = 8;
/// legs.put("cat", 4);
/// if (legs.containsKey("cat")) std::cout << legs["cat"] << std::endl;
/// for (const std::string& animal : legs) {     // "cat", then "spider"
///     std::cout << animal << " " << legs[animal] << std::endl;
/// }
/// @endcode
template <typename K, typename V>
class Map {
public:
    /// @cond
    // How a map orders its keys; every map of this version uses K's <.
    class Comparator {
    public:
        virtual bool lessThan(const K& a, const K& b) const = 0;
        // The caller owns the copy.
        virtual Comparator* clone() const = 0;
        virtual ~Comparator() = default;
    };

    template <typename F>
    class TemplateComparator : public Comparator {
    public:
        explicit TemplateComparator(F fn) : fn(fn) {}
        bool lessThan(const K& a, const K& b) const override { return fn(a, b); }
        Comparator* clone() const override { return new TemplateComparator(fn); }

    private:
        F fn;
    };
    /// @endcond

private:
    // The order of every map built by Map().
    using DefaultComparator = TemplateComparator<std::less<K>>;

    struct BSTNode {
        K key;
        V value;
        BSTNode* left;
        BSTNode* right;
        int bf;  // height(right) - height(left)
    };

public:
    /// Walks the keys in increasing order: `*it` is a key, and `map[*it]` its
    /// value. Reading the key at end() raises
    /// "peek: Attempting to peek at an empty stack".
    class iterator {
    public:
        /// @cond
        using iterator_category = std::forward_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using pointer = const K*;
        using reference = const K&;

        iterator() : container(nullptr), index(0) {}

        iterator(const Map* m, bool end) : container(m) {
            if (end || m->count == 0) {
                index = m->count;
                return;
            }
            index = 0;
            path.push(NodeMarker{m->root, false});
            findLeftmostChild(m->root);
        }

        // At the end position the empty path raises the stack's own message.
        const K& operator*() const { return path.peek().node->key; }
        const K* operator->() const { return &**this; }

        iterator& operator++() {
            NodeMarker t = path.pop();
            if (t.node->right != nullptr) {
                path.push(NodeMarker{t.node, true});
                path.push(NodeMarker{t.node->right, false});
                findLeftmostChild(t.node->right);
            } else {
                while (!path.isEmpty() && path.peek().processed) path.pop();
            }
            index++;
            return *this;
        }
        iterator operator++(int) {
            iterator old(*this);
            ++*this;
            return old;
        }

        bool operator==(const iterator& rhs) const {
            return container == rhs.container && index == rhs.index;
        }
        bool operator!=(const iterator& rhs) const { return !(*this == rhs); }
        /// @endcond

    private:
        // No default values: a new path's slots are then left as they come
        // instead of being written before use. Copies go field by field: a
        // copy as one 16-byte block, right after the two narrower stores that
        // built the marker, cannot take its data from those stores and stalls
        // every step of a walk.
        struct NodeMarker {
            NodeMarker() = default;
            NodeMarker(BSTNode* node, bool processed) : node(node), processed(processed) {}
            NodeMarker(const NodeMarker& other) noexcept : node(other.node), processed(other.processed) {}
            NodeMarker& operator=(const NodeMarker& other) noexcept {
                node = other.node;
                processed = other.processed;
                return *this;
            }

            BSTNode* node;
            bool processed;  // node passed; its right subtree is in progress
        };

        // node is the one just pushed.
        void findLeftmostChild(BSTNode* node) {
            while (node->left != nullptr) {
                node = node->left;
                path.push(NodeMarker{node, false});
            }
        }

        const Map* container;
        int index;
        Stack<NodeMarker> path;
    };

    /// An empty map.
    Map() : root(nullptr), count(0), comparator(new DefaultComparator(std::less<K>())) {}

    /// A map with copies of src's keys and values.
    Map(const Map& src) : root(nullptr), count(0), comparator(nullptr) { copyInternalData(src); }

    /// Makes this map a copy of src. The copy is made before anything is
    /// released, so a copy that fails leaves this map as it was.
    Map& operator=(const Map& src) {
        if (this != &src) {
            Map copy(src);
            std::swap(root, copy.root);
            std::swap(count, copy.count);
            std::swap(comparator, copy.comparator);
            nodes.swap(copy.nodes);
        }
        return *this;
    }

    ~Map() { delete comparator; }

    /// The number of keys.
    int size() const { return count; }
    /// Whether the map has no key.
    bool isEmpty() const { return count == 0; }

    /// Makes value the value of key, adding key when it is not there.
    void put(const K& key, const V& value) {
        bool heightFlag;
        *addNode(root, key, heightFlag) = value;
    }

    /// The value of key, to read or change. A key that is not there is added
    /// first, with the value V() (0, "", an empty collection ...).
    // The plain search comes first: a lookup of a key already present is the
    // common use.
    V& operator[](const K& key) {
        if (V* found = findNode(root, key)) return *found;
        bool heightFlag;
        return *addNode(root, key, heightFlag);
    }

    /// Whether key is there.
    bool containsKey(const K& key) const { return findNode(root, key) != nullptr; }

    /// Removes every key.
    void clear() {
        nodes.clear();
        root = nullptr;
        count = 0;
    }

    /// An iterator at the smallest key.
    iterator begin() const { return iterator(this, false); }
    /// An iterator just past the largest key.
    iterator end() const { return iterator(this, true); }

    /// Calls fn(key, value) for every entry, in increasing order of the keys;
    /// quicker than a walk with iterators. fn must not change the map.
    // The walk of the iterators without their path stack.
    template <typename F>
    void mapAll(F fn) const {
        const BSTNode* pending[MAX_HEIGHT];
        int depth = 0;
        for (const BSTNode* node = root;;) {
            for (; node != nullptr; node = node->left) pending[depth++] = node;
            if (depth == 0) return;
            node = pending[--depth];
            fn(node->key, node->value);
            node = node->right;
        }
    }

    /// Calls fn(key, value) for every entry, in no particular order; quicker
    /// than mapAll on a large map. fn must not change the map.
    // It sweeps the nodes where they are stored instead of walking the tree.
    template <typename F>
    void mapAllUnordered(F fn) const {
        nodes.forEach([&fn](const BSTNode& node) { fn(node.key, node.value); });
    }

private:
    template <typename M>
    friend struct MapInspector;  // lets the tests examine the tree's shape

    // The default order compares inline, once per level: two virtual calls
    // per level would double the cost of a search in a small map.
    bool hasDefaultOrder() const { return typeid(*comparator) == typeid(DefaultComparator); }

    // compareKeys(key, other) through the comparator.
    class ComparatorOrder {
    public:
        ComparatorOrder(const Map& map, const K& key) : map(map), key(key) {}
        int compareTo(const K& other) const { return map.compareKeys(key, other); }

    private:
        const Map& map;
        const K& key;
    };

    V* findNode(BSTNode* node, const K& key) const {
        if (hasDefaultOrder()) return findNode(node, DefaultKeyOrder<K>(key));
        return findNode(node, ComparatorOrder(*this, key));
    }

    template <typename Order>
    static V* findNode(BSTNode* node, const Order& order) {
        while (node != nullptr) {
            const int c = order.compareTo(node->key);
            if (c == 0) return &node->value;
            node = c < 0 ? node->left : node->right;
        }
        return nullptr;
    }

    // Inserts key below slot when absent; heightFlag tells whether the
    // subtree in slot grew taller.
    V* addNode(BSTNode*& slot, const K& key, bool& heightFlag) {
        if (hasDefaultOrder()) return addNode(slot, key, heightFlag, DefaultKeyOrder<K>(key));
        return addNode(slot, key, heightFlag, ComparatorOrder(*this, key));
    }

    // Balancing keeps any tree of at most INT_MAX nodes below 46 levels.
    static constexpr int MAX_HEIGHT = 64;

    // Walks down without recursion, remembering the slots passed, and back
    // up only as far as the new leaf made a subtree taller: a key already
    // present costs nothing but the search.
    template <typename Order>
    V* addNode(BSTNode*& slot, const K& key, bool& heightFlag, const Order& order) {
        BSTNode** path[MAX_HEIGHT];
        int depth = 0;
        BSTNode** at = &slot;
        // Plain branches, not a computed child: keys often arrive in order
        // (pointers to objects allocated one after another), and then every
        // branch is predicted and the walk runs ahead of the comparisons.
        for (BSTNode* node = slot; node != nullptr; node = *at) {
            const int c = order.compareTo(node->key);
            if (c < 0) {
                path[depth++] = at;
                at = &node->left;
            } else if (c > 0) {
                path[depth++] = at;
                at = &node->right;
            } else {
                heightFlag = false;
                return &node->value;
            }
        }
        *at = nodes.make(key, V(), nullptr, nullptr, 0);
        count++;
        V* result = &(*at)->value;
        heightFlag = true;
        while (heightFlag && depth > 0) {
            BSTNode*& parent = *path[--depth];
            updateBF(parent, at == &parent->left ? -1 : +1);
            // After a rotation the slot holds a subtree root of bf 0.
            heightFlag = parent->bf != 0;
            at = &parent;
        }
        return result;
    }

    int compareKeys(const K& a, const K& b) const {
        if (comparator->lessThan(a, b)) return -1;
        if (comparator->lessThan(b, a)) return +1;
        return 0;
    }

    static void updateBF(BSTNode*& slot, int delta) {
        slot->bf += delta;
        if (slot->bf < -1) {
            fixLeftImbalance(slot);
        } else if (slot->bf > +1) {
            fixRightImbalance(slot);
        }
    }

    static void fixLeftImbalance(BSTNode*& slot) {
        BSTNode* child = slot->left;
        if (child->bf == +1) {
            int g = child->right->bf;
            rotateLeft(slot->left);
            rotateRight(slot);
            slot->bf = 0;
            slot->left->bf = g == +1 ? -1 : 0;
            slot->right->bf = g == -1 ? +1 : 0;
        } else if (child->bf == 0) {
            rotateRight(slot);
            slot->bf = +1;
            slot->right->bf = -1;
        } else {
            rotateRight(slot);
            slot->bf = 0;
            slot->right->bf = 0;
        }
    }

    static void fixRightImbalance(BSTNode*& slot) {
        BSTNode* child = slot->right;
        if (child->bf == -1) {
            int g = child->left->bf;
            rotateRight(slot->right);
            rotateLeft(slot);
            slot->bf = 0;
            slot->left->bf = g == +1 ? -1 : 0;
            slot->right->bf = g == -1 ? +1 : 0;
        } else if (child->bf == 0) {
            rotateLeft(slot);
            slot->bf = -1;
            slot->left->bf = +1;
        } else {
            rotateLeft(slot);
            slot->bf = 0;
            slot->left->bf = 0;
        }
    }

    static void rotateRight(BSTNode*& slot) {
        BSTNode* t = slot;
        BSTNode* child = t->left;
        t->left = child->right;
        child->right = t;
        slot = child;
    }

    static void rotateLeft(BSTNode*& slot) {
        BSTNode* t = slot;
        BSTNode* child = t->right;
        t->right = child->left;
        child->left = t;
        slot = child;
    }

    // Same shape as the source. The nodes are made in key order, so that a
    // walk of the copy runs through memory in order. A partial copy is
    // freed with the arena.
    BSTNode* copyTree(const BSTNode* node) {
        if (node == nullptr) return nullptr;
        BSTNode* left = copyTree(node->left);
        BSTNode* copy = nodes.make(node->key, node->value, left, nullptr, node->bf);
        copy->right = copyTree(node->right);
        return copy;
    }

    // On a failure the map is left empty, its nodes freed.
    void copyInternalData(const Map& src) {
        try {
            nodes.reserve(src.count);
            root = copyTree(src.root);
            count = src.count;
            comparator = src.comparator == nullptr ? nullptr : src.comparator->clone();
        } catch (...) {
            clear();
            throw;
        }
    }

    // An AVL tree. Entries leave only all together (clear, assignment,
    // destruction), so the nodes come from an arena of the map's own and
    // leave it in one sweep.
    BSTNode* root;
    int count;
    Comparator* comparator;
    qob::detail::Arena<BSTNode> nodes;
};

#endif
