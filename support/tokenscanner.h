/// @file
/// TokenScanner, which splits text into words, numbers, quoted strings and
/// operators.
#ifndef SUPPORT_TOKENSCANNER_H
#define SUPPORT_TOKENSCANNER_H

#include <istream>
#include <streambuf>
#include <string>

#include "support/lexicon.h"
#include "support/stack.h"

/// The kind of a token, as TokenScanner::getTokenType tells it.
enum TokenType {
    END_TOKEN = -1,        ///< "", the end of the input
    WHITESPACE_TOKEN = 0,  ///< one blank, tab or line end
    IDENTIFIER_TOKEN = 1,  ///< letters, digits and added identifier characters
    NUMBER_TOKEN = 2,      ///< a number, when numbers are scanned
    STRING_TOKEN = 3,      ///< a quoted string, quotes included
    OPERATOR_TOKEN = 4     ///< an added operator, or any other single character
};

/// Splits a string or an input stream into tokens. A token is the raw text
/// it was read from: a run of letters and digits (an identifier), and with
/// the options below a number, a quoted string or an operator; any other
/// character is a token of its own, blanks included. "" marks the end.
///
/// The options are switched on once, before the first token, and never off.
/// @code
/// TokenScanner scanner("x1 = 42 + \"spider legs\";");
/// scanner.ignoreWhitespace();
/// scanner.scanNumbers();
/// scanner.scanStrings();
/// while (scanner.hasMoreTokens()) {
///     std::string token = scanner.nextToken();   // "x1", "=", "42", "+", ...
/// }
/// @endcode
class TokenScanner {
public:
    /// A scanner with no input yet: it gives "" until setInput.
    TokenScanner();
    /// A scanner reading text.
    explicit TokenScanner(std::string text);
    /// A scanner reading stream, which it borrows (see setInput).
    explicit TokenScanner(std::istream& stream);
    ~TokenScanner();

    TokenScanner(const TokenScanner&) = delete;
    TokenScanner& operator=(const TokenScanner&) = delete;

    /// Reads text from now on; saved tokens are dropped, options kept.
    void setInput(std::string text);
    /// Reads stream from now on; saved tokens are dropped, options kept. The
    /// stream is borrowed, not copied: it must outlive its use here.
    void setInput(std::istream& stream);

    /// Whether a token is left, read ahead and saved for nextToken.
    bool hasMoreTokens();
    /// The next token, or "" at the end of the input. With strings scanned, a
    /// quote that is never closed raises "TokenScanner found unterminated
    /// string".
    std::string nextToken();
    /// As nextToken, into token, whose storage serves again for the next
    /// one: a loop over many tokens then builds no string per token. False
    /// at the end of the input, where token is "".
    /// @code
    /// TokenScanner scanner("the cat and the hat");
    /// scanner.ignoreWhitespace();
    /// Map<std::string, int> count;
    /// std::string word;
    /// while (scanner.nextToken(word)) count[word]++;   // count["the"] is 2
    /// @endcode
    bool nextToken(std::string& token);
    /// Puts token back: the next nextToken answers it. Tokens saved one after
    /// the other come back last first.
    void saveToken(std::string token);
    /// How far the scanner has read into the input, in characters from the
    /// start (a character after the last token may have been read too), less
    /// the length of the one token saved, if any. -1 with more than one token
    /// saved, or for a stream that has no position.
    int getPosition() const;

    /// Skips blanks, tabs and line ends between tokens instead of answering
    /// each as a token.
    void ignoreWhitespace();
    /// Skips comments, from "//" to the end of the line and from "/*" to "*/".
    void ignoreComments();
    /// Reads numbers as one token: digits, then a fraction and an exponent if
    /// there are ("42", "3.14", "1e-3"). A letter that cannot be a number's
    /// part starts the next token.
    void scanNumbers();
    /// Reads a quoted string, '...' or "..." with backslash escapes, as one
    /// token, quotes included (see getStringValue).
    void scanStrings();
    /// Adds characters that, besides letters and digits, make up identifiers
    /// (for example "_").
    void addIdentifierCharacters(std::string characters);
    /// Whether ch is a letter, a digit or an added identifier character.
    bool isIdentifierCharacter(char ch) const;
    /// Makes op, such as "<=" or "->", one token. Where operators overlap, the
    /// longest one that fits is taken.
    void addOperator(std::string op);

    /// Reads the next token and raises "Found \"" + token + "\" when expecting
    /// \"" + expected + "\"" unless it is expected.
    void verifyToken(std::string expected);
    /// The kind of token, as this scanner's options read it.
    TokenType getTokenType(std::string token) const;
    /// The text a string token stands for: without its quotes, and with its
    /// escapes (`\n`, `\t`, octal `\101`, hexadecimal `\x41`, ...) replaced.
    /// Any other token is answered with its escapes replaced.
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
    int bufferFailed();
    template <typename Keep>
    int readWhile(Keep keep, std::string* token);
    void saveChar(int ch);
    bool isIdentifierChar(int ch) const;
    bool startToken(std::string& token, int& first);
    int skipSpaces();
    void skipLineComment();
    void skipBlockComment();
    // Each scanner starts with the token's first character, already read,
    // and appends the token to an empty string.
    void scanIdentifier(int first, std::string& token);
    void scanNumber(int first, std::string& token);
    void scanString(int quote, std::string& token);
    void scanOperator(int first, std::string& token);
    void endIdentifier(int next);
};

#endif
