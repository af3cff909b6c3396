#include "support/tokenscanner.h"

#include <sstream>
#include <utility>

#include "support/error.h"
#include "support/internal/ascii.h"

// The steps of every character read, inlined into the loops that call them:
// left to itself the compiler keeps some as calls, which then cost more than
// the work they do.
#define HOT [[gnu::always_inline]] inline

namespace {

constexpr int END_OF_INPUT = std::char_traits<char>::eof();

using qob::detail::digitValue;
using qob::detail::escapedCharacter;
using qob::detail::isDigit;
using qob::detail::isLetter;
using qob::detail::isSpace;

bool isQuote(int ch) { return ch == '"' || ch == '\''; }

bool isExponentLetter(int ch) { return ch == 'e' || ch == 'E'; }

// The same classes by table, for what a read gives (a byte value or
// END_OF_INPUT): the read loops ask for every character.
enum : unsigned char { SPACE = 1, LETTER_OR_DIGIT = 2 };

struct ReadClasses {
    constexpr ReadClasses() {
        for (int ch = 0; ch < 256; ch++) {
            of[ch + 1] = static_cast<unsigned char>(
                (isSpace(ch) ? SPACE : 0) | (isLetter(ch) || isDigit(ch) ? LETTER_OR_DIGIT : 0));
        }
    }
    unsigned char of[257] = {};
};

constexpr ReadClasses READ_CLASSES;

unsigned char readClass(int ch) { return READ_CLASSES.of[ch + 1]; }

}  // namespace

TokenScanner::TokenScanner()
    : input(nullptr),
      ownsInput(false),
      whitespaceIgnored(false),
      commentsIgnored(false),
      numbersScanned(false),
      stringsScanned(false) {
    setInput(std::string());
}

TokenScanner::TokenScanner(std::string text) : TokenScanner() { setInput(std::move(text)); }

TokenScanner::TokenScanner(std::istream& stream) : TokenScanner() { setInput(stream); }

TokenScanner::~TokenScanner() { releaseInput(); }

void TokenScanner::releaseInput() {
    if (ownsInput) delete input;
    input = nullptr;
    ownsInput = false;
}

void TokenScanner::setInput(std::string text) {
    releaseInput();
    inputText = std::move(text);
    input = new std::istringstream(inputText);
    ownsInput = true;
    savedChars.clear();
    savedTokens.clear();
}

void TokenScanner::setInput(std::istream& stream) {
    releaseInput();
    inputText.clear();
    input = &stream;
    savedChars.clear();
    savedTokens.clear();
}

bool TokenScanner::hasMoreTokens() {
    std::string token = nextToken();
    saveToken(token);
    return !token.empty();
}

std::string TokenScanner::nextToken() {
    std::string token;
    nextToken(token);
    return token;
}

// The first character of a token is handed to its scanner rather than
// pushed back and read again: the same characters, fewer trips through
// savedChars.
bool TokenScanner::nextToken(std::string& token) {
    token.clear();
    if (!savedTokens.isEmpty()) {
        token = savedTokens.pop();
        return !token.empty();
    }
    for (;;) {
        int ch;
        if (startToken(token, ch)) return true;
        if (ch == '/' && commentsIgnored) {
            int next = getChar();
            if (next == '/') {
                skipLineComment();
                continue;
            }
            if (next == '*') {
                skipBlockComment();
                continue;
            }
            saveChar(next);
        }
        if (ch == END_OF_INPUT) return false;
        if (isQuote(ch) && stringsScanned) {
            scanString(ch, token);
        } else if (isDigit(ch) && numbersScanned) {
            scanNumber(ch, token);
        } else if (isIdentifierChar(ch)) {
            scanIdentifier(ch, token);
        } else {
            scanOperator(ch, token);
        }
        return true;
    }
}

void TokenScanner::saveToken(std::string token) { savedTokens.push(std::move(token)); }

int TokenScanner::getPosition() const {
    if (savedTokens.size() > 1) return -1;
    int position = static_cast<int>(input->tellg());
    // A failed stream has no position; do not offset the -1 it reports.
    if (position < 0 || savedTokens.isEmpty()) return position;
    return position - static_cast<int>(savedTokens.peek().length());
}

void TokenScanner::ignoreWhitespace() { whitespaceIgnored = true; }

void TokenScanner::ignoreComments() { commentsIgnored = true; }

void TokenScanner::scanNumbers() { numbersScanned = true; }

void TokenScanner::scanStrings() { stringsScanned = true; }

void TokenScanner::addIdentifierCharacters(std::string characters) {
    identifierCharacters += characters;
}

bool TokenScanner::isIdentifierCharacter(char ch) const {
    return isLetter(static_cast<unsigned char>(ch)) || isDigit(ch) ||
           (!identifierCharacters.empty() && identifierCharacters.find(ch) != std::string::npos);
}

void TokenScanner::addOperator(std::string op) { operators.add(std::move(op)); }

void TokenScanner::verifyToken(std::string expected) {
    std::string token = nextToken();
    if (token != expected) {
        error("Found \"" + token + "\" when expecting \"" + expected + "\"");
    }
}

TokenType TokenScanner::getTokenType(std::string token) const {
    if (token.empty()) return END_TOKEN;
    char first = token[0];
    if (isSpace(static_cast<unsigned char>(first))) return WHITESPACE_TOKEN;
    if (first == '"') return STRING_TOKEN;
    if (first == '\'' && token.length() > 1) return STRING_TOKEN;
    if (isDigit(first)) return NUMBER_TOKEN;
    if (isIdentifierCharacter(first)) return IDENTIFIER_TOKEN;
    return OPERATOR_TOKEN;
}

std::string TokenScanner::getStringValue(std::string token) const {
    std::size_t start = 0;
    std::size_t finish = token.length();
    if (token.length() >= 2 && isQuote(static_cast<unsigned char>(token[0]))) {
        start = 1;
        finish = token.length() - 1;
    }
    std::string result;
    for (std::size_t i = start; i < finish; i++) {
        char ch = token[i];
        if (ch != '\\') {
            result += ch;
            continue;
        }
        // The escaped character may be the closing quote cut from the body.
        std::size_t at = i + 1;
        char e = at < token.length() ? token[at] : '\0';
        if (isDigit(e) || e == 'x') {
            int base = e == 'x' ? 16 : 8;
            if (e == 'x') at++;
            // Only the low byte is kept, so long escapes may wrap harmlessly.
            unsigned value = 0;
            for (int d; at < finish && (d = digitValue(token[at])) >= 0 && d < base; at++) {
                value = value * base + static_cast<unsigned>(d);
            }
            result += static_cast<char>(value & 0xFF);
            i = at - 1;
        } else {
            result += escapedCharacter(e);
            i = at;
        }
    }
    return result;
}

int TokenScanner::getChar() {
    if (!savedChars.isEmpty()) return savedChars.pop();
    std::streambuf* buffer = directBuffer();
    if (buffer == nullptr) return input->get();
    try {
        return readBuffer(buffer);
    } catch (...) {
        return bufferFailed();
    }
}

// get() builds a sentry for every character. For a good stream with no tied
// stream to flush and no exceptions armed, that sentry does nothing, and the
// stream's buffer can be read directly instead.
std::streambuf* TokenScanner::directBuffer() const {
    const std::istream& in = *input;
    if (!in.good() || in.tie() != nullptr || in.exceptions() != std::ios::goodbit) return nullptr;
    return in.rdbuf();
}

// One character from the buffer, with get()'s effect on the stream's state
// at the end of the input. The caller catches what the buffer throws.
HOT int TokenScanner::readBuffer(std::streambuf* buffer) {
    const int ch = buffer->sbumpc();
    if (ch == END_OF_INPUT) input->setstate(std::ios::eofbit | std::ios::failbit);
    return ch;
}

// As get() does: a failing buffer leaves the stream bad, not an exception.
int TokenScanner::bufferFailed() {
    input->setstate(std::ios::badbit | std::ios::failbit);
    return END_OF_INPUT;
}

// Reads the token's first character into first, skipping whitespace when it
// is ignored. An identifier that comes straight from the stream's buffer,
// the bulk of most inputs, is read here whole in one loop: then true, with
// token holding it.
HOT bool TokenScanner::startToken(std::string& token, int& first) {
    std::streambuf* buffer = savedChars.isEmpty() ? directBuffer() : nullptr;
    if (buffer == nullptr) {
        first = whitespaceIgnored ? skipSpaces() : getChar();
        return false;
    }
    try {
        int ch = readBuffer(buffer);
        while (whitespaceIgnored && (readClass(ch) & SPACE)) ch = readBuffer(buffer);
        if (!isIdentifierChar(ch) || (numbersScanned && isDigit(ch))) {
            first = ch;
            return false;
        }
        do {
            token += static_cast<char>(ch);
            ch = readBuffer(buffer);
        } while (isIdentifierChar(ch));
        endIdentifier(ch);
        return true;
    } catch (...) {
        first = bufferFailed();
        // What was read before the failure is a token, as in scanIdentifier.
        return !token.empty();
    }
}

// Reads on while keep(ch) holds, appending what it keeps to token unless
// that is null, and returns the first character that fails. keep must fail
// at the end of input, which is the only change a read can make to a good
// stream's state, so the buffer is looked up once for the whole run.
template <typename Keep>
HOT int TokenScanner::readWhile(Keep keep, std::string* token) {
    int ch;
    while (!savedChars.isEmpty()) {
        ch = savedChars.pop();
        if (!keep(ch)) return ch;
        if (token != nullptr) *token += static_cast<char>(ch);
    }
    std::streambuf* buffer = directBuffer();
    if (buffer == nullptr) {
        for (;;) {
            ch = input->get();
            if (!keep(ch)) return ch;
            if (token != nullptr) *token += static_cast<char>(ch);
        }
    }
    // One handler for the whole run keeps the loop free of calls.
    try {
        for (;;) {
            ch = readBuffer(buffer);
            if (!keep(ch)) return ch;
            if (token != nullptr) *token += static_cast<char>(ch);
        }
    } catch (...) {
        return bufferFailed();
    }
}

// End of input is never pushed back: the stream delivers it again.
void TokenScanner::saveChar(int ch) {
    if (ch != END_OF_INPUT) savedChars.push(ch);
}

// Letters and digits are settled here, without a call, and so is anything
// else while no identifier characters were added: that is nearly all of
// what is scanned.
HOT bool TokenScanner::isIdentifierChar(int ch) const {
    if (readClass(ch) & LETTER_OR_DIGIT) return true;
    return !identifierCharacters.empty() && ch != END_OF_INPUT &&
           identifierCharacters.find(static_cast<char>(ch)) != std::string::npos;
}

// Returns the first character that is not whitespace.
HOT int TokenScanner::skipSpaces() {
    return readWhile([](int ch) { return (readClass(ch) & SPACE) != 0; }, nullptr);
}

// Up to and including the character that ends the line.
void TokenScanner::skipLineComment() {
    readWhile([](int ch) { return ch != '\n' && ch != '\r' && ch != END_OF_INPUT; }, nullptr);
}

// The "*" of the opening "/*" cannot close it, so "/*/" stays open.
void TokenScanner::skipBlockComment() {
    int previous = END_OF_INPUT;
    for (;;) {
        int ch = getChar();
        if (ch == END_OF_INPUT || (previous == '*' && ch == '/')) return;
        previous = ch;
    }
}

void TokenScanner::scanIdentifier(int first, std::string& token) {
    token += static_cast<char>(first);
    endIdentifier(readWhile([this](int ch) { return isIdentifierChar(ch); }, &token));
}

// With whitespace ignored, a blank pushed back after an identifier would only
// be skipped before anything else is read; it has left the stream either
// way, so dropping it changes neither tokens nor positions.
HOT void TokenScanner::endIdentifier(int next) {
    if (!(whitespaceIgnored && (readClass(next) & SPACE))) saveChar(next);
}

// An exponent letter (and sign) with no digit after it is not part of the
// number: those characters are read again as the start of the next token,
// so a number token always converts.
void TokenScanner::scanNumber(int first, std::string& token) {
    enum State { START, INTEGER, FRACTION, EXPONENT_LETTER, EXPONENT_SIGN, EXPONENT, FINAL };
    std::size_t exponentStart = 0;
    State state = START;
    for (int ch = first;; ch = getChar()) {
        State next = FINAL;
        switch (state) {
            case START:
                if (!isDigit(ch)) error("Internal error: illegal call to scanNumber");
                next = INTEGER;
                break;
            case INTEGER:
                if (isDigit(ch))
                    next = INTEGER;
                else if (ch == '.')
                    next = FRACTION;
                else if (isExponentLetter(ch))
                    next = EXPONENT_LETTER;
                break;
            case FRACTION:
                if (isDigit(ch))
                    next = FRACTION;
                else if (isExponentLetter(ch))
                    next = EXPONENT_LETTER;
                break;
            case EXPONENT_LETTER:
                if (ch == '+' || ch == '-')
                    next = EXPONENT_SIGN;
                else if (isDigit(ch))
                    next = EXPONENT;
                break;
            case EXPONENT_SIGN:
            case EXPONENT:
                if (isDigit(ch)) next = EXPONENT;
                break;
            case FINAL:
                break;
        }
        if (next == FINAL) {
            saveChar(ch);
            if (state == EXPONENT_LETTER || state == EXPONENT_SIGN) {
                while (token.length() > exponentStart) {
                    saveChar(static_cast<unsigned char>(token.back()));
                    token.pop_back();
                }
            }
            return;
        }
        if (next == EXPONENT_LETTER) exponentStart = token.length();
        token += static_cast<char>(ch);
        state = next;
    }
}

void TokenScanner::scanString(int quote, std::string& token) {
    token += static_cast<char>(quote);
    bool escaped = false;
    for (;;) {
        int ch = getChar();
        if (ch == END_OF_INPUT) error("TokenScanner found unterminated string");
        token += static_cast<char>(ch);
        if (ch == quote && !escaped) return;
        escaped = ch == '\\' && !escaped;
    }
}

// Longest match: read on while some operator begins with the text, then give
// back characters until the text is an operator or a single character.
void TokenScanner::scanOperator(int first, std::string& token) {
    token += static_cast<char>(first);
    while (operators.containsPrefix(token)) {
        int ch = getChar();
        if (ch == END_OF_INPUT) break;
        token += static_cast<char>(ch);
    }
    while (token.length() > 1 && !operators.contains(token)) {
        saveChar(static_cast<unsigned char>(token.back()));
        token.pop_back();
    }
}
