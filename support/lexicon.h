// A case-insensitive word set: a read-only word graph loaded from a lexicon
// file, plus words added at run time. Iteration merges both in ascending order.
#ifndef SUPPORT_LEXICON_H
#define SUPPORT_LEXICON_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "support/set.h"
#include "support/stack.h"

class Lexicon {
public:
    // One 32-bit edge of the word graph. Accessors instead of bit-fields so the
    // layout is fixed whatever the compiler does with bit-fields.
    struct Edge {
        std::uint32_t bits;

        unsigned letter() const { return bits & 0x1Fu; }
        bool lastInList() const { return (bits >> 5) & 1u; }
        bool endsWord() const { return (bits >> 6) & 1u; }
        unsigned childIndex() const { return bits >> 8; }
    };

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = std::string;

        std::string operator*() const;
        iterator& operator++();
        bool operator==(const iterator& other) const;
        bool operator!=(const iterator& other) const { return !(*this == other); }

    private:
        friend class Lexicon;
        iterator(const Lexicon* lexicon, bool end);

        bool graphWordIsCurrent() const;
        void advanceToNextEdge();
        void advanceToNextWordInDawg();
        void advanceToNextWordInSet();

        const Lexicon* lexicon;
        int index;
        std::string dawgPrefix;
        std::string setWord;
        // Kept apart from setWord so that an added "" is an ordinary word.
        bool setWordValid;
        Edge* currentEdge;
        Stack<Edge*> edgeStack;
        Set<std::string>::iterator setIterator;
        Set<std::string>::iterator setEnd;
    };

    Lexicon();
    explicit Lexicon(std::string filename);
    Lexicon(const Lexicon& src);
    Lexicon& operator=(const Lexicon& src);
    ~Lexicon();

    int size() const;
    bool isEmpty() const;
    void clear();
    void add(std::string word);
    void addWordsFromFile(std::string filename);
    bool contains(std::string word) const;
    bool containsPrefix(std::string prefix) const;
    void mapAll(void (*fn)(const std::string&)) const;
    void mapAll(void (*fn)(std::string)) const;

    iterator begin() const;
    iterator end() const;

private:
    void readBinaryFile(std::string filename);
    int countDawgWords(Edge* list) const;
    Edge* findEdgeForChar(Edge* list, char ch) const;
    Edge* traceToLastEdge(const std::string& word) const;
    unsigned charToOrd(char ch) const;
    char ordToChar(unsigned ord) const;
    void copyInternalData(const Lexicon& src);

    Edge* edgeArray;
    Edge* rootEdges;
    int edgeCount;
    int dawgWordCount;
    Set<std::string> addedWords;
};

#endif
