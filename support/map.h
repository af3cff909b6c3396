// Ordered map: an AVL tree ordered by a comparator object the map owns.
// Iteration yields the keys in increasing order. Entries leave only through
// clear(), assignment or destruction.
#ifndef SUPPORT_MAP_H
#define SUPPORT_MAP_H

#include <cstddef>
#include <functional>
#include <iterator>
#include <typeinfo>

#include "support/stack.h"

template <typename K, typename V>
class Map {
public:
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
    class iterator {
    public:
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
            findLeftmostChild();
        }

        // At the end position the empty path raises the stack's own message.
        const K& operator*() const { return path.peek().node->key; }
        const K* operator->() const { return &**this; }

        iterator& operator++() {
            NodeMarker t = path.pop();
            if (t.node->right != nullptr) {
                path.push(NodeMarker{t.node, true});
                path.push(NodeMarker{t.node->right, false});
                findLeftmostChild();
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

    private:
        struct NodeMarker {
            BSTNode* node = nullptr;
            bool processed = false;  // node passed; its right subtree is in progress
        };

        void findLeftmostChild() {
            BSTNode* node = path.peek().node;
            if (node == nullptr) return;
            while (node->left != nullptr) {
                node = node->left;
                path.push(NodeMarker{node, false});
            }
        }

        const Map* container;
        int index;
        Stack<NodeMarker> path;
    };

    Map() : root(nullptr), count(0), comparator(new DefaultComparator(std::less<K>())) {}

    Map(const Map& src) : root(nullptr), count(0), comparator(nullptr) { copyInternalData(src); }

    // The copy is made before anything is released, so a failed copy
    // leaves the target as it was.
    Map& operator=(const Map& src) {
        if (this != &src) {
            Map copy(src);
            clear();
            delete comparator;
            root = copy.root;
            count = copy.count;
            comparator = copy.comparator;
            copy.root = nullptr;
            copy.count = 0;
            copy.comparator = nullptr;
        }
        return *this;
    }

    ~Map() {
        delete comparator;
        deleteTree(root);
    }

    int size() const { return count; }
    bool isEmpty() const { return count == 0; }

    void put(const K& key, const V& value) {
        bool heightFlag;
        *addNode(root, key, heightFlag) = value;
    }

    // An absent key is inserted with V().
    V& operator[](const K& key) {
        bool heightFlag;
        return *addNode(root, key, heightFlag);
    }

    bool containsKey(const K& key) const { return findNode(root, key) != nullptr; }

    void clear() {
        deleteTree(root);
        root = nullptr;
        count = 0;
    }

    iterator begin() const { return iterator(this, false); }
    iterator end() const { return iterator(this, true); }

private:
    template <typename M>
    friend struct MapInspector;  // lets the tests examine the tree's shape

    // Lookups with the default order compare inline: two virtual calls per
    // level would double the cost of a search in a small map.
    V* findNode(BSTNode* node, const K& key) const {
        if (typeid(*comparator) == typeid(DefaultComparator)) {
            return findNode(node, key, std::less<K>());
        }
        return findNode(node, key,
                        [this](const K& a, const K& b) { return comparator->lessThan(a, b); });
    }

    template <typename Less>
    static V* findNode(BSTNode* node, const K& key, const Less& lessThan) {
        while (node != nullptr) {
            if (lessThan(key, node->key)) {
                node = node->left;
            } else if (lessThan(node->key, key)) {
                node = node->right;
            } else {
                return &node->value;
            }
        }
        return nullptr;
    }

    // Inserts key below slot when absent; heightFlag tells whether the
    // subtree in slot grew taller.
    V* addNode(BSTNode*& slot, const K& key, bool& heightFlag) {
        heightFlag = false;
        if (slot == nullptr) {
            slot = new BSTNode{key, V(), nullptr, nullptr, 0};
            heightFlag = true;
            count++;
            return &slot->value;
        }
        int c = compareKeys(key, slot->key);
        if (c == 0) return &slot->value;
        V* result;
        int delta = 0;
        if (c < 0) {
            result = addNode(slot->left, key, heightFlag);
            if (heightFlag) delta = -1;
        } else {
            result = addNode(slot->right, key, heightFlag);
            if (heightFlag) delta = +1;
        }
        updateBF(slot, delta);
        heightFlag = delta != 0 && slot->bf != 0;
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

    static void deleteTree(BSTNode* node) {
        if (node == nullptr) return;
        deleteTree(node->left);
        deleteTree(node->right);
        delete node;
    }

    // Same shape as the source; a partial copy is freed if a copy fails.
    static BSTNode* copyTree(const BSTNode* node) {
        if (node == nullptr) return nullptr;
        BSTNode* copy = new BSTNode{node->key, node->value, nullptr, nullptr, node->bf};
        try {
            copy->left = copyTree(node->left);
            copy->right = copyTree(node->right);
        } catch (...) {
            deleteTree(copy);
            throw;
        }
        return copy;
    }

    void copyInternalData(const Map& src) {
        root = copyTree(src.root);
        count = src.count;
        try {
            comparator = src.comparator == nullptr ? nullptr : src.comparator->clone();
        } catch (...) {
            clear();
            throw;
        }
    }

    BSTNode* root;
    int count;
    Comparator* comparator;
};

#endif
