// make-lexicon: turns a text word list into a lexicon file for Lexicon.
//
//     make-lexicon [--letters-only] WORD-LIST LEXICON-FILE
//
// WORD-LIST holds one word per line, made of the letters a-z in either case
// (words are stored in lower case). Duplicates are merged, blank lines and a
// carriage return ending a line are ignored. A word with any other character
// is reported with its line number, and then no file is written: a lexicon
// quietly missing words is worse than none. With --letters-only such lines
// (accented, hyphenated, possessive) are left out whole, and counted: a
// system word list holds many. The graph written is minimal: words share
// their common prefixes and suffixes.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const std::uint32_t LAST_IN_LIST = 1u << 5;
const std::uint32_t ENDS_WORD = 1u << 6;
const int CHILD_SHIFT = 8;
const std::size_t MAX_EDGES = std::size_t(1) << 24;  // childIndex has 24 bits

struct Arc {
    char letter;
    bool endsWord;
    int child;  // registered node id, -1 when the arc has no children
};

using Node = std::vector<Arc>;

// Builds the minimal graph from words given in strictly ascending order:
// only the path of the previous word is unfinished; every other node is
// registered under its arcs, so equal suffix graphs are stored once.
class GraphBuilder {
public:
    GraphBuilder() : path(1) {}

    void add(const std::string& word) {
        std::size_t common = 0;
        while (common < previous.size() && common < word.size() &&
               previous[common] == word[common]) {
            common++;
        }
        freezeDownTo(common);
        for (std::size_t i = common; i < word.size(); i++) {
            path[i].push_back({word[i], i + 1 == word.size(), -1});
            path.emplace_back();
        }
        previous = word;
    }

    // The edges laid out with the root list first, so that index 0 is never a
    // child list; the root list therefore starts at index 0.
    std::vector<std::uint32_t> finish() {
        freezeDownTo(0);
        std::vector<std::size_t> offset(nodes.size());
        std::size_t total = path[0].size();
        for (std::size_t id = 0; id < nodes.size(); id++) {
            offset[id] = total;
            total += nodes[id].size();
        }
        if (total > MAX_EDGES) {
            throw std::length_error("the word graph needs more than 2^24 edges");
        }
        std::vector<std::uint32_t> edges;
        edges.reserve(total);
        emit(path[0], offset, edges);
        for (const Node& node : nodes) emit(node, offset, edges);
        return edges;
    }

private:
    void freezeDownTo(std::size_t depth) {
        while (path.size() > depth + 1) {
            int id = freeze(path.back());
            path.pop_back();
            path.back().back().child = id;
        }
    }

    int freeze(const Node& node) {
        if (node.empty()) return -1;
        std::string key;
        for (const Arc& arc : node) {
            key += arc.letter;
            key += arc.endsWord ? '1' : '0';
            key.append(reinterpret_cast<const char*>(&arc.child), sizeof arc.child);
        }
        auto found = registry.find(key);
        if (found != registry.end()) return found->second;
        int id = int(nodes.size());
        nodes.push_back(node);
        registry.emplace(key, id);
        return id;
    }

    static void emit(const Node& node, const std::vector<std::size_t>& offset,
                     std::vector<std::uint32_t>& edges) {
        for (std::size_t i = 0; i < node.size(); i++) {
            const Arc& arc = node[i];
            std::uint32_t edge = std::uint32_t(arc.letter - 'a' + 1);
            if (i + 1 == node.size()) edge |= LAST_IN_LIST;
            if (arc.endsWord) edge |= ENDS_WORD;
            if (arc.child >= 0)
                edge |= std::uint32_t(offset[std::size_t(arc.child)]) << CHILD_SHIFT;
            edges.push_back(edge);
        }
    }

    std::vector<Node> path;  // path[d]: node after the first d letters of previous
    std::string previous;
    std::vector<Node> nodes;
    std::unordered_map<std::string, int> registry;
};

bool readWords(const char* filename, bool lettersOnly, std::vector<std::string>& words) {
    std::ifstream in(filename, std::ios::binary);
    if (!in) {
        std::cerr << "make-lexicon: can't open " << filename << "\n";
        return false;
    }
    bool clean = true;
    long leftOut = 0;
    std::string line;
    for (long number = 1; std::getline(in, line); number++) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string word = line;
        bool letters = true;
        for (char& ch : word) {
            if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
            if (ch < 'a' || ch > 'z') letters = false;
        }
        if (letters) {
            words.push_back(word);
        } else if (lettersOnly) {
            leftOut++;
        } else {
            std::cerr << filename << ":" << number << ": not a word of letters a-z: " << line
                      << "\n";
            clean = false;
        }
    }
    if (leftOut > 0)
        std::cout << filename << ": " << leftOut << " lines not of letters a-z left out\n";
    return clean;
}

bool writeLexicon(const char* filename, const std::vector<std::uint32_t>& edges) {
    std::ofstream out(filename, std::ios::binary);
    out << "DAWG:" << 0 << ":" << edges.size() * 4 << ":";
    for (std::uint32_t edge : edges) {
        const char bytes[4] = {char(edge >> 24), char(edge >> 16), char(edge >> 8), char(edge)};
        out.write(bytes, 4);
    }
    out.close();
    if (!out) std::cerr << "make-lexicon: can't write " << filename << "\n";
    return bool(out);
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool lettersOnly = argc == 4 && std::string(argv[1]) == "--letters-only";
    if (argc != 3 && !lettersOnly) {
        std::cerr << "usage: make-lexicon [--letters-only] WORD-LIST LEXICON-FILE\n";
        return 2;
    }
    argv += lettersOnly ? 1 : 0;
    std::vector<std::string> words;
    if (!readWords(argv[1], lettersOnly, words)) return 1;
    if (words.empty()) {
        std::cerr << "make-lexicon: " << argv[1] << " holds no words\n";
        return 1;
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());

    GraphBuilder builder;
    for (const std::string& word : words) builder.add(word);
    std::vector<std::uint32_t> edges;
    try {
        edges = builder.finish();
    } catch (const std::length_error& e) {
        std::cerr << "make-lexicon: " << e.what() << "\n";
        return 1;
    }
    if (!writeLexicon(argv[2], edges)) return 1;
    std::cout << argv[2] << ": " << words.size() << " words, " << edges.size() << " edges\n";
    return 0;
}
