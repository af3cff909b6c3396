// A small program on the library, built outside the tree by check.sh in each
// of the ways a user builds one. It prints its first two input lines back in
// capitals, on the console alone; LEXICON names a lexicon file to look a
// word up in.
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/lexicon.h"
#include "support/main.h"
#include "support/strings.h"
#include "support/vector.h"

int Main() {
    Vector<std::string> lines;
    for (std::string line; lines.size() < 2 && std::getline(std::cin, line);)
        lines.add(toUpperCase(line));
    std::cout << "read " << lines.size() << " lines:";
    for (const std::string& line : lines) std::cout << " " << line;
    std::cout << std::endl;
    if (const char* file = std::getenv("LEXICON")) {
        Lexicon words(file);
        std::cout << "apple is " << (words.contains("Apple") ? "a word" : "not a word")
                  << ", xqzt is " << (words.contains("xqzt") ? "a word" : "not a word")
                  << std::endl;
    }
    return 0;
}
