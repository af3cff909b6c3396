// Splits a string or an input stream into tokens: identifiers, numbers,
// quoted strings, operators and single characters. Tokens are raw text;
// "" marks the end of input.
#ifndef SUPPORT_TOKENSCANNER_H
#define SUPPORT_TOKENSCANNER_H

#include <istream>
#include <streambuf>
#include <string>

#include "support/lexicon.h"
#include "support/stack.h"

enum TokenType {
    END_TOKEN = -1,
    WHITESPACE_TOKEN = 0,
    IDENTIFIER_TOKEN = 1,
    NUMBER_TOKEN = 2,
    STRING_TOKEN = 3,
    OPERATOR_TOKEN = 4
};

class TokenScanner {
public:
    TokenScanner();
    explicit TokenScanner(std::string text);
    explicit TokenScanner(std::istream& stream);
    ~TokenScanner();

    TokenScanner(const TokenScanner&) = delete;
    TokenScanner& operator=(const TokenScanner&) = delete;

    void setInput(std::string text);
    // The stream is borrowed and must outlive its use here.
    void setInput(std::istream& stream);

    bool hasMoreTokens();
    std::string nextToken();
    void saveToken(std::string token);
    int getPosition() const;

    // Options can be switched on, never off again.
    void ignoreWhitespace();
    void ignoreComments();
    void scanNumbers();
    void scanStrings();
    void addIdentifierCharacters(std::string characters);
    bool isIdentifierCharacter(char ch) const;
    void addOperator(std::string op);

    void verifyToken(std::string expected);
    TokenType getTokenType(std::string token) const;
    std::string getStringValue(std::string token) const;

private:
    std::string inputText;
    std::istream* input;
    bool ownsInput;
    bool whitespaceIgnored;
    bool commentsIgnored;
    bool numbersScanned;
    bool stringsScanned;
    std::string identifierCharacters;
    Stack<int> savedChars;  // byte values 0..255, never end of input
    Stack<std::string> savedTokens;
    Lexicon operators;

    void releaseInput();
    int getChar();
    std::streambuf* directBuffer() const;
    int readBuffer(std::streambuf* buffer);
    template <typename Keep>
    int readWhile(Keep keep, std::string* token);
    void saveChar(int ch);
    bool isIdentifierChar(int ch) const;
    int skipSpaces();
    void skipLineComment();
    void skipBlockComment();
    // Each scanner starts with the token's first character, already read.
    std::string scanIdentifier(int first);
    std::string scanNumber(int first);
    std::string scanString(int quote);
    std::string scanOperator(int first);
};

#endif
