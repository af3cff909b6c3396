/// @file
/// Lexicon, a set of words that ignores case, read from a word list or a
/// compact lexicon file.
#ifndef SUPPORT_LEXICON_H
#define SUPPORT_LEXICON_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "support/set.h"
#include "support/stack.h"

/// A set of words in which case does not count: "Cat", "CAT" and "cat" are
/// one word, kept in lower case. It is filled from a file, either a plain
/// word list (one word a line) or a compact lexicon file made by
/// `tools/make-lexicon`, and by words added one at a time. Copying a
/// lexicon copies its words.
/// @code
/// Lexicon english("english.txt");
/// if (english.contains("Hello")) std::cout << "a word" << std::endl;
/// if (!english.containsPrefix("xq")) std::cout << "no word begins so" << std::endl;
/// for (const std::string& word : english) std::cout << word << std::endl;
/// @endcode
class Lexicon {
private:
    // One edge of the word graph of a lexicon file; laid out in the source.
    struct Edge;

public:
    /// Walks the words in increasing (byte) order, in lower case.
    class iterator {
    public:
        /// @cond
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = std::string;

        std::string operator*() const;
        iterator& operator++();
        bool operator==(const iterator& other) const;
        bool operator!=(const iterator& other) const { return !(*this == other); }
        /// @endcond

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

    /// An empty lexicon.
    Lexicon();
    /// A lexicon with the words of filename, read as addWordsFromFile does;
    /// fails as it does.
    explicit Lexicon(std::string filename);
    /// A lexicon with src's words.
    Lexicon(const Lexicon& src);
    /// Makes this lexicon hold src's words only.
    Lexicon& operator=(const Lexicon& src);
    ~Lexicon();

    /// The number of words.
    int size() const;
    /// Whether the lexicon has no word.
    bool isEmpty() const;
    /// Removes every word.
    void clear();
    /// Adds word in lower case; nothing when it is already there.
    void add(std::string word);
    /// Adds the words of filename. A lexicon file (it begins with "DAWG") can
    /// only be read into an empty lexicon, else "Binary files require an empty
    /// lexicon" is raised; any other file is read as a word list, one word a
    /// line. A bare file name ("words.dawg") not in the working directory is
    /// looked for beside the program, then where the library was installed
    /// (share/qob), and when it is in neither "Couldn't open lexicon file " +
    /// filename + "; looked in " and the places is raised. Any other file
    /// that cannot be read raises "Couldn't open lexicon file " + filename; a
    /// damaged lexicon file raises "Improperly formed lexicon file " + filename
    /// and adds nothing.
    void addWordsFromFile(std::string filename);
    /// Whether word is there, whatever its case.
    bool contains(std::string word) const;
    /// Whether some word begins with prefix, whatever its case; "" begins every
    /// word, even in an empty lexicon.
    bool containsPrefix(std::string prefix) const;
    /// Calls fn with each word, in the order of the walk.
    void mapAll(void (*fn)(const std::string&)) const;
    /// Calls fn with each word, in the order of the walk.
    void mapAll(void (*fn)(std::string)) const;

    /// An iterator at the first word.
    iterator begin() const;
    /// An iterator just past the last word.
    iterator end() const;

private:
    void readBinaryFile(std::string filename);
    int countDawgWords(Edge* list) const;
    Edge* findEdgeForChar(Edge* list, char ch) const;
    Edge* traceToLastEdge(const std::string& word) const;
    unsigned charToOrd(char ch) const;
    char ordToChar(unsigned ord) const;
    void copyInternalData(const Lexicon& src);

    // The words of a lexicon file form a read-only graph; words added at run
    // time are kept in a set beside it, and walks merge the two.
    Edge* edgeArray;
    Edge* rootEdges;
    int edgeCount;
    int dawgWordCount;
    Set<std::string> addedWords;
};

#endif
