#include "support/lexicon.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <memory>
#include <vector>

#include "support/error.h"
#include "support/foreach.h"
#include "support/strings.h"

namespace qob::detail {
// Set by the entry, in support/main.h, where start-up keeps it. Weak, so that a
// program without that entry (a test of its own) does not need start-up for it.
extern const char* installedBackendJar __attribute__((weak));
}  // namespace qob::detail

namespace {

bool readableFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(path.c_str(), R_OK) == 0;
}

// A bare file name not in the working directory is looked for beside the
// program and where the library was installed (beside its qob.jar), as the
// back end's archive is; otherwise the message says where it looked.
std::string lexiconPath(const std::string& filename) {
    if (filename.find('/') != std::string::npos || filename.empty() || readableFile(filename))
        return filename;
    char cwd[4096];
    std::string looked =
        "the working directory " + std::string(getcwd(cwd, sizeof cwd) ? cwd : "?");
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        const std::string self(exe, static_cast<size_t>(length));
        const std::string beside = self.substr(0, self.rfind('/') + 1) + filename;
        if (readableFile(beside)) return beside;
        looked += ", " + beside + " (beside the program)";
    }
    const std::string jar =
        &qob::detail::installedBackendJar ? qob::detail::installedBackendJar : "";
    if (!jar.empty()) {
        const std::string installed = jar.substr(0, jar.rfind('/') + 1) + filename;
        if (readableFile(installed)) return installed;
        looked += ", " + installed + " (installed)";
    }
    error("Couldn't open lexicon file " + filename + "; looked in " + looked);
}

const unsigned MAX_LETTER = 26;

// Large edge data is read in pieces so that a header claiming more bytes than
// the file holds cannot make us allocate them.
const std::size_t READ_CHUNK = 1 << 20;

std::uint32_t fromBigEndian(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

}  // namespace

// One 32-bit edge of the word graph: its letter (1 to 26), whether it is the
// last edge of its list, whether a word ends with it, and the index of its
// child list. Accessors instead of bit-fields so the layout is fixed whatever
// the compiler does with bit-fields.
struct Lexicon::Edge {
    std::uint32_t bits;

    unsigned letter() const { return bits & 0x1Fu; }
    bool lastInList() const { return (bits >> 5) & 1u; }
    bool endsWord() const { return (bits >> 6) & 1u; }
    unsigned childIndex() const { return bits >> 8; }
};

Lexicon::Lexicon() : edgeArray(nullptr), rootEdges(nullptr), edgeCount(0), dawgWordCount(0) {}

Lexicon::Lexicon(std::string filename) : Lexicon() { addWordsFromFile(filename); }

Lexicon::Lexicon(const Lexicon& src) : Lexicon() { copyInternalData(src); }

Lexicon& Lexicon::operator=(const Lexicon& src) {
    if (this != &src) {
        clear();
        copyInternalData(src);
    }
    return *this;
}

Lexicon::~Lexicon() { delete[] edgeArray; }

int Lexicon::size() const { return dawgWordCount + addedWords.size(); }

bool Lexicon::isEmpty() const { return size() == 0; }

void Lexicon::clear() {
    delete[] edgeArray;
    edgeArray = rootEdges = nullptr;
    edgeCount = dawgWordCount = 0;
    addedWords.clear();
}

// size() is an int; a word graph can hold up to INT_MAX words on its own.
void Lexicon::add(std::string word) {
    word = toLowerCase(word);
    if (contains(word)) return;
    if (size() == INT_MAX) {
        error("Lexicon::add: cannot add \"" + word + "\": the lexicon already holds " +
              integerToString(INT_MAX) + " words, as many as it can count");
    }
    addedWords.add(word);
}

void Lexicon::addWordsFromFile(std::string filename) {
    filename = lexiconPath(filename);
    std::ifstream in(filename, std::ios::binary);
    if (!in) error("Couldn't open lexicon file " + filename);
    char magic[4];
    in.read(magic, 4);
    // A directory opens like a file; only reading it fails.
    if (in.bad()) error("Couldn't open lexicon file " + filename);
    if (in && std::string(magic, 4) == "DAWG") {
        if (edgeArray != nullptr || !addedWords.isEmpty()) {
            error("Binary files require an empty lexicon");
        }
        in.close();
        readBinaryFile(filename);
        return;
    }
    in.clear();
    in.seekg(0);
    std::string line;
    while (std::getline(in, line)) add(line);
}

bool Lexicon::contains(std::string word) const {
    // charToOrd lower-cases on its own, so the graph needs no lower-cased copy.
    Edge* edge = traceToLastEdge(word);
    if (edge != nullptr && edge->endsWord()) return true;
    return !addedWords.isEmpty() && addedWords.contains(toLowerCase(word));
}

bool Lexicon::containsPrefix(std::string prefix) const {
    if (prefix.empty()) return true;
    // Every path in a (validated) graph leads to a word.
    if (traceToLastEdge(prefix) != nullptr) return true;
    if (addedWords.isEmpty()) return false;
    prefix = toLowerCase(prefix);
    for (Set<std::string>::iterator it = addedWords.begin(); it != addedWords.end(); ++it) {
        const std::string& word = *it;
        if (word.compare(0, prefix.size(), prefix) == 0) return true;
        if (word > prefix) return false;
    }
    return false;
}

void Lexicon::mapAll(void (*fn)(const std::string&)) const {
    FOR_EACH(std::string word, *this) { fn(word); }
}

void Lexicon::mapAll(void (*fn)(std::string)) const {
    FOR_EACH(std::string word, *this) { fn(word); }
}

Lexicon::iterator Lexicon::begin() const { return iterator(this, false); }

Lexicon::iterator Lexicon::end() const { return iterator(this, true); }

void Lexicon::readBinaryFile(std::string filename) {
    std::ifstream in(filename, std::ios::binary);
    if (!in) error("Couldn't open lexicon file " + filename);
    const std::string malformed = "Improperly formed lexicon file " + filename;

    char magic[4];
    int startIndex = -1;
    int byteCount = -1;
    in.read(magic, 4);
    in.get();
    in >> startIndex;
    in.get();
    in >> byteCount;
    in.get();
    if (!in || std::string(magic, 4) != "DAWG" || startIndex < 0 || byteCount < 0 ||
        byteCount % 4 != 0) {
        error(malformed);
    }

    std::vector<unsigned char> data;
    while (data.size() < std::size_t(byteCount)) {
        std::size_t chunk = std::min(std::size_t(byteCount) - data.size(), READ_CHUNK);
        std::size_t old = data.size();
        data.resize(old + chunk);
        in.read(reinterpret_cast<char*>(data.data() + old), std::streamsize(chunk));
        if (std::size_t(in.gcount()) != chunk) error(malformed);
    }

    int count = byteCount / 4;
    std::unique_ptr<Edge[]> edges(new Edge[count]);
    for (int i = 0; i < count; i++) edges[i].bits = fromBigEndian(&data[std::size_t(i) * 4]);
    if (startIndex >= count) error(malformed);

    edgeArray = edges.release();
    edgeCount = count;
    rootEdges = edgeArray + startIndex;
    int words = countDawgWords(rootEdges);
    if (words < 0) {
        delete[] edgeArray;
        edgeArray = rootEdges = nullptr;
        edgeCount = 0;
        error(malformed);
    }
    dawgWordCount = words;
}

// Counts each shared list once (a file may share lists along many paths) and
// checks the graph on the way, so that a bad file can neither send a lookup
// outside the array nor keep a walk going forever. Answers -1 for a graph that
// is not a well-formed word graph: a list running off the array, a childIndex
// outside it, a cycle, a letter outside a-z, siblings out of order, an edge
// that leads to no word, or more words than an int holds.
int Lexicon::countDawgWords(Edge* list) const {
    const int UNSEEN = -2;
    const int IN_PROGRESS = -1;
    struct Frame {
        int start;
        int edge;
        long long words;
        unsigned lastLetter;
    };
    std::vector<int> listWords(std::size_t(edgeCount), UNSEEN);
    std::vector<Frame> path;
    const int root = int(list - edgeArray);
    listWords[root] = IN_PROGRESS;
    path.push_back({root, root, 0, 0});
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.edge >= edgeCount) return -1;
        const Edge& edge = edgeArray[frame.edge];
        if (edge.letter() <= frame.lastLetter || edge.letter() > MAX_LETTER) return -1;
        unsigned child = edge.childIndex();
        if (child != 0) {
            if (child >= unsigned(edgeCount) || listWords[child] == IN_PROGRESS) return -1;
            if (listWords[child] == UNSEEN) {
                // Come back to this edge once the child's count is known.
                listWords[child] = IN_PROGRESS;
                path.push_back({int(child), int(child), 0, 0});
                continue;
            }
            frame.words += listWords[child];
        } else if (!edge.endsWord()) {
            return -1;
        }
        if (edge.endsWord()) frame.words++;
        if (frame.words > INT_MAX) return -1;
        frame.lastLetter = edge.letter();
        if (edge.lastInList()) {
            listWords[frame.start] = int(frame.words);
            path.pop_back();
        } else {
            frame.edge++;
        }
    }
    return listWords[root];
}

Lexicon::Edge* Lexicon::findEdgeForChar(Edge* list, char ch) const {
    unsigned ord = charToOrd(ch);
    for (Edge* edge = list;; ++edge) {
        if (edge->letter() == ord) return edge;
        // Siblings ascend (checked at load), so no later edge can match.
        if (edge->lastInList() || edge->letter() > ord) return nullptr;
    }
}

Lexicon::Edge* Lexicon::traceToLastEdge(const std::string& word) const {
    if (rootEdges == nullptr || word.empty()) return nullptr;
    Edge* edge = findEdgeForChar(rootEdges, word[0]);
    for (std::size_t i = 1; i < word.size(); i++) {
        if (edge == nullptr || edge->childIndex() == 0) return nullptr;
        edge = findEdgeForChar(&edgeArray[edge->childIndex()], word[i]);
    }
    return edge;
}

unsigned Lexicon::charToOrd(char ch) const {
    unsigned c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    // Wraps for bytes below 'a': those never match a letter either.
    return c - 96;
}

char Lexicon::ordToChar(unsigned ord) const { return char(ord + 96); }

void Lexicon::copyInternalData(const Lexicon& src) {
    if (src.edgeArray != nullptr) {
        edgeArray = new Edge[std::size_t(src.edgeCount)];
        std::copy(src.edgeArray, src.edgeArray + src.edgeCount, edgeArray);
        rootEdges = edgeArray + (src.rootEdges - src.edgeArray);
    } else {
        edgeArray = rootEdges = nullptr;
    }
    edgeCount = src.edgeCount;
    dawgWordCount = src.dawgWordCount;
    addedWords = src.addedWords;
}

Lexicon::iterator::iterator(const Lexicon* lexicon, bool end)
    : lexicon(lexicon),
      index(end ? lexicon->size() : 0),
      setWordValid(false),
      currentEdge(nullptr),
      setIterator(end ? lexicon->addedWords.end() : lexicon->addedWords.begin()),
      setEnd(lexicon->addedWords.end()) {
    if (!end) {
        advanceToNextWordInDawg();
        advanceToNextWordInSet();
    }
}

std::string Lexicon::iterator::operator*() const {
    if (graphWordIsCurrent()) {
        return dawgPrefix + lexicon->ordToChar(currentEdge->letter());
    }
    return setWord;
}

Lexicon::iterator& Lexicon::iterator::operator++() {
    if (graphWordIsCurrent()) {
        advanceToNextWordInDawg();
    } else {
        advanceToNextWordInSet();
    }
    index++;
    return *this;
}

bool Lexicon::iterator::operator==(const iterator& other) const {
    return lexicon == other.lexicon && index == other.index;
}

// Whether dawgPrefix + the current edge's letter orders before setWord,
// compared in place to spare building the candidate on every step.
bool Lexicon::iterator::graphWordIsCurrent() const {
    if (currentEdge == nullptr) return false;
    if (!setWordValid) return true;
    std::size_t n = dawgPrefix.size();
    int c = dawgPrefix.compare(0, n, setWord, 0, n);
    if (c != 0) return c < 0;
    if (setWord.size() == n) return false;
    unsigned char letter = static_cast<unsigned char>(lexicon->ordToChar(currentEdge->letter()));
    unsigned char other = static_cast<unsigned char>(setWord[n]);
    if (letter != other) return letter < other;
    return setWord.size() > n + 1;
}

void Lexicon::iterator::advanceToNextEdge() {
    if (currentEdge->childIndex() != 0) {
        edgeStack.push(currentEdge);
        dawgPrefix += lexicon->ordToChar(currentEdge->letter());
        currentEdge = &lexicon->edgeArray[currentEdge->childIndex()];
        return;
    }
    while (currentEdge->lastInList()) {
        if (edgeStack.isEmpty()) {
            currentEdge = nullptr;
            return;
        }
        currentEdge = edgeStack.pop();
        dawgPrefix.pop_back();
    }
    ++currentEdge;
}

void Lexicon::iterator::advanceToNextWordInDawg() {
    if (currentEdge == nullptr) {
        currentEdge = lexicon->rootEdges;
    } else {
        advanceToNextEdge();
    }
    while (currentEdge != nullptr && !currentEdge->endsWord()) advanceToNextEdge();
}

void Lexicon::iterator::advanceToNextWordInSet() {
    if (setIterator == setEnd) {
        setWord = "";
        setWordValid = false;
    } else {
        setWord = *setIterator;
        setWordValid = true;
        ++setIterator;
    }
}
