/*
 * Checks how a scanner splits text into tokens under different options. A table of set-ups and
 * expected tokens is run over string input and stream input, and again as a trace of positions and
 * stream states, so that the different ways of reading can be held against each other. Separate
 * tests cover failing streams, saved tokens, positions, replaced input, and the classifying and
 * decoding of tokens. Throughout, an empty token marks the end of input, and options are set
 * before the first token is read.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ios>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "support/error.h"
#include "support/tokenscanner.h"

namespace {

// Each option is one bit, so a table row can combine them: WHITESPACE | NUMBERS is 1 | 4 = 5.
enum Option : unsigned {
    NONE = 0,
    WHITESPACE = 1,
    COMMENTS = 2,
    NUMBERS = 4,
    STRINGS = 8,
};

struct ScanCase {
    // Also becomes the name of the generated test, so names must stay distinct after other
    // characters are turned into underscores.
    const char* name;
    unsigned options;
    std::vector<std::string> operators;
    std::string identifierCharacters;
    std::string input;
    // Expected tokens without the empty one that marks the end.
    std::vector<std::string> tokens;
};

// Keeps test listings to the case name instead of a dump of the struct's bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

// Only switches things on, so it relies on a new scanner having every option off. Call it before
// reading, since a token already taken is not scanned again.
void configure(TokenScanner& scanner, const ScanCase& c) {
    if (c.options & WHITESPACE) scanner.ignoreWhitespace();
    if (c.options & COMMENTS) scanner.ignoreComments();
    if (c.options & NUMBERS) scanner.scanNumbers();
    if (c.options & STRINGS) scanner.scanStrings();
    for (const std::string& op : c.operators) scanner.addOperator(op);
    scanner.addIdentifierCharacters(c.identifierCharacters);
}

// Tokens up to the end marker; bounded so a scanner that never ends fails.
std::vector<std::string> scanAll(TokenScanner& scanner, std::size_t limit) {
    std::vector<std::string> tokens;
    // No real token is empty, so the empty string can serve as the end marker.
    for (std::string token = scanner.nextToken(); !token.empty(); token = scanner.nextToken()) {
        tokens.push_back(token);
        // The check follows the push, so a runaway scan returns limit + 1 tokens. With a limit of
        // 3 it stops after the fourth, and the comparison with the three expected tokens fails.
        if (tokens.size() > limit) break;
    }
    return tokens;
}

// These pieces keep the quoted table entries readable. They must stay above the table, because
// objects like these are initialized in order of definition within a source file.
const std::string SQ = "'";
const std::string DQ = "\"";
const std::string BS = "\\";

// Several rows pin down look-ahead. In "1E+x" the scanner has to read past E and + before it knows
// that no exponent follows, then give both back, so the tokens are 1, E, + and x. In "..x..." the
// first two points do not complete the operator and come out singly, while the last three form one
// token. Without whitespace skipping, a blank is a token of its own.
const ScanCase SCAN_CASES[] = {
    {"no options keep whitespace tokens", NONE, {}, "", "hello world", {"hello", " ", "world"}},
    {"whitespace ignored", WHITESPACE, {}, "", " hello \t\n world \r", {"hello", "world"}},
    {"empty input", WHITESPACE, {}, "", "", {}},
    {"only whitespace", WHITESPACE, {}, "", " \n\t ", {}},
    {"number with signed exponent",
     WHITESPACE | NUMBERS,
     {},
     "",
     "x=3.14e-2;",
     {"x", "=", "3.14e-2", ";"}},
    {"digits are identifier characters without number scanning",
     WHITESPACE,
     {},
     "",
     "x=3.14e-2;",
     {"x", "=", "3", ".", "14e", "-", "2", ";"}},
    {"number ends before letters", NUMBERS, {}, "", "12abc", {"12", "abc"}},
    {"digit-led identifier without number scanning", NONE, {}, "", "12abc", {"12abc"}},
    {"numbers never start with a point and take one point",
     NUMBERS,
     {},
     "",
     ".5 1.2.3 7.",
     {".", "5", " ", "1.2", ".", "3", " ", "7."}},
    {"exponent forms",
     WHITESPACE | NUMBERS,
     {},
     "",
     "1e5 2E+10 6.02e23 7.e1",
     {"1e5", "2E+10", "6.02e23", "7.e1"}},
    {"exponent letter without digits is given back",
     WHITESPACE | NUMBERS,
     {},
     "",
     "2e 2ex 1E+x 1e- 5 3.5e",
     {"2", "e", "2", "ex", "1", "E", "+", "x", "1", "e", "-", "5", "3.5", "e"}},
    {"single-quoted string with escaped quote",
     STRINGS,
     {},
     "",
     SQ + "a" + BS + SQ + "b" + SQ,
     {SQ + "a" + BS + SQ + "b" + SQ}},
    {"two backslashes do not escape the quote",
     STRINGS,
     {},
     "",
     DQ + "a" + BS + BS + DQ + "b",
     {DQ + "a" + BS + BS + DQ, "b"}},
    {"other quote and newline inside a string",
     STRINGS,
     {},
     "",
     DQ + "it's\nok" + DQ + "!",
     {DQ + "it's\nok" + DQ, "!"}},
    {"quotes are single characters without string scanning",
     NONE,
     {},
     "",
     DQ + "ab" + DQ,
     {DQ, "ab", DQ}},
    {"longest operator match", WHITESPACE, {"<=", "<"}, "", "a<=b<c", {"a", "<=", "b", "<", "c"}},
    {"partial operator is given back in order",
     NONE,
     {"..."},
     "",
     "..x...",
     {".", ".", "x", "..."}},
    {"partial operator at end of input", NONE, {"..."}, "", "..", {".", "."}},
    {"line comment", WHITESPACE | COMMENTS, {}, "", "a // note\nb", {"a", "b"}},
    {"line comment swallows its newline", COMMENTS, {}, "", "a//x\rb//y", {"a", "b"}},
    {"block comment", WHITESPACE | COMMENTS, {}, "", "a /* x */ b", {"a", "b"}},
    {"opening star does not close a block comment", COMMENTS, {}, "", "/*/ a */b/**/c", {"b", "c"}},
    {"unterminated block comment runs to the end", WHITESPACE | COMMENTS, {}, "", "a /* b", {"a"}},
    {"lone slash with comments on",
     WHITESPACE | COMMENTS,
     {"/="},
     "",
     "a / b /= c/",
     {"a", "/", "b", "/=", "c", "/"}},
    {"slashes are operators without comment skipping", NONE, {}, "", "//", {"/", "/"}},
    {"high bytes are single characters", NONE, {}, "", "a\x80\xff", {"a", "\x80", "\xff"}},
    {"added identifier characters", NONE, {}, "_\xe9", "_caf\xe9-x", {"_caf\xe9", "-", "x"}},
    // An identifier character with byte value 0xFF must not be confused with end of input.
    {"end of input is not byte 0xFF", NONE, {}, "\xff", "a\xff", {"a\xff"}},
};

// Each test written for this class runs once for every row of the table.
class ScanTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTable, StringInput) {
    const ScanCase& c = GetParam();
    TokenScanner scanner;
    configure(scanner, c);
    // The input is set after the options, so setting it must not reset them.
    scanner.setInput(c.input);
    EXPECT_EQ(scanAll(scanner, c.tokens.size()), c.tokens);
    // Asking again after the end must give the end marker again, not an error or an old character.
    EXPECT_EQ(scanner.nextToken(), "");
}

TEST_P(ScanTable, StreamInput) {
    const ScanCase& c = GetParam();
    std::istringstream stream(c.input);
    // Here the stream is attached before the options are set. They still apply in full only if the
    // constructor reads nothing ahead.
    TokenScanner scanner(stream);
    configure(scanner, c);
    EXPECT_EQ(scanAll(scanner, c.tokens.size()), c.tokens);
    EXPECT_EQ(scanner.nextToken(), "");
}

// What a caller can see of a scan over a stream: each token, the position
// after it and the stream's state; read into one string, also what
// nextToken answered.
std::vector<std::string> streamTrace(std::istream& stream, const ScanCase& c, bool intoOneString) {
    TokenScanner scanner(stream);
    configure(scanner, c);
    std::vector<std::string> trace;
    // Old content that must not leak into the first token when the string is passed in.
    std::string token = "left from before";
    // Makes one call more than there are tokens, so the end marker and the stream state at the end
    // are recorded as well. Two tokens give three entries.
    for (std::size_t i = 0; i <= c.tokens.size(); i++) {
        if (intoOneString) {
            const bool more = scanner.nextToken(token);
            // The returned flag must agree with the token: true with text, false with the empty
            // end marker.
            EXPECT_EQ(more, !token.empty()) << token;
        } else {
            token = scanner.nextToken();
        }
        // The numeric state bits depend on the library, which does no harm because traces are
        // compared only with each other.
        trace.push_back(token + " @" + std::to_string(scanner.getPosition()) + " state " +
                        std::to_string(stream.rdstate()));
    }
    return trace;
}

// A tied stream is read with get(), whose sentry flushes the tie; others are
// read straight from their buffer. Both must look the same to the caller.
TEST_P(ScanTable, BufferReadsMatchGet) {
    const ScanCase& c = GetParam();
    // Each trace needs a stream of its own, because a scan uses up its input.
    std::istringstream direct(c.input);
    std::istringstream guarded(c.input);
    std::ostringstream tie;
    guarded.tie(&tie);
    EXPECT_EQ(streamTrace(direct, c, false), streamTrace(guarded, c, false));
}

// Read into one string that serves every token, a scan gives the same
// tokens, positions and stream states, straight from the buffer or not.
TEST_P(ScanTable, IntoOneStringAsNextToken) {
    const ScanCase& c = GetParam();
    for (bool tied : {false, true}) {
        SCOPED_TRACE(tied ? "tied" : "untied");
        std::istringstream once(c.input);
        std::istringstream reused(c.input);
        std::ostringstream tie;
        if (tied) {
            once.tie(&tie);
            reused.tie(&tie);
        }
        // Both streams are tied or both are not, so a difference can come only from reusing the
        // string.
        EXPECT_EQ(streamTrace(reused, c, true), streamTrace(once, c, false));
    }
}

INSTANTIATE_TEST_SUITE_P(TokenScanner, ScanTable, ::testing::ValuesIn(SCAN_CASES),
                         [](const ::testing::TestParamInfo<ScanCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; p++) {
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // these names. The cast is needed because std::isalnum is
                                 // undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(TokenScanner, UnterminatedStringRaises) {
    // In the last two inputs the final quote is escaped, so it does not close the string.
    for (const std::string& input : {DQ + "abc", SQ + "a" + BS + SQ, DQ + "a" + BS + DQ}) {
        SCOPED_TRACE(input);
        TokenScanner scanner(input);
        scanner.scanStrings();
        try {
            scanner.nextToken();
            // Records the failure but goes on, so the remaining inputs are still tried.
            ADD_FAILURE() << "no error";
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.getMessage(), "TokenScanner found unterminated string");
        }
    }
}

// Hands out its text, then fails instead of reporting the end.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text(std::move(text)) {
        // The whole text becomes the read area, so underflow is called only once it is used up.
        // The pointers must go to the member, hence this->: the parameter has the same name and
        // has been moved from.
        setg(this->text.data(), this->text.data(), this->text.data() + this->text.size());
    }

protected:
    // With no exceptions armed, an istream read turns this into the bad state. A scanner reading
    // the buffer directly has to bring about the same result itself.
    int_type underflow() override { throw std::runtime_error("device lost"); }

private:
    // Owns the bytes that the read area points into, so it must not be changed after construction.
    std::string text;
};

// Counts the flushes of a stream tied to the input.
class SyncCounter : public std::streambuf {
public:
    int syncs = 0;

protected:
    // Flushing an ostream ends up here; returning 0 reports success.
    int sync() override {
        syncs++;
        return 0;
    }
};

TEST(TokenScanner, StreamFailuresBehaveAsWithGet) {
    // A buffer that throws leaves the stream bad and ends the input.
    // Mid-token, what came before the failure is the last token.
    for (const char* text : {"ab ", "ab"}) {
        for (bool tied : {false, true}) {
            SCOPED_TRACE(std::string(text) + (tied ? ", tied" : ", untied"));
            FailingBuffer buffer(text);
            std::istream stream(&buffer);
            // Has no buffer and prints nothing; being tied is enough to make the scanner read with
            // get().
            std::ostream tie(nullptr);
            if (tied) stream.tie(&tie);
            TokenScanner scanner(stream);
            scanner.ignoreWhitespace();
            EXPECT_EQ(scanner.nextToken(), "ab");
            EXPECT_EQ(scanner.nextToken(), "");
            EXPECT_TRUE(stream.bad());
            EXPECT_EQ(scanner.nextToken(), "");
        }
    }

    // Armed exceptions are raised at the end of input.
    std::istringstream armed("x");
    armed.exceptions(std::ios::failbit);
    TokenScanner scanner(armed);
    // To learn that "x" is complete, the scanner must read past it and meets the end, so the
    // exception comes with the very first token.
    EXPECT_THROW(scanner.nextToken(), std::ios_base::failure);

    // Reading a tied stream flushes the tie first, as a prompt needs.
    SyncCounter counter;
    std::ostream prompt(&counter);
    std::istringstream answer("yes");
    answer.tie(&prompt);
    TokenScanner reader(answer);
    EXPECT_EQ(reader.nextToken(), "yes");
    // Asks only for at least one flush, since the exact number depends on how many reads the
    // scanner makes.
    EXPECT_GT(counter.syncs, 0);
}

TEST(TokenScanner, SavedTokensComeBackLastFirstBeforeTheInput) {
    TokenScanner scanner("a b");
    scanner.ignoreWhitespace();
    scanner.saveToken("x");
    scanner.saveToken("y");
    // Saved tokens form a stack: "y" was saved last and comes back first. The input follows only
    // when the stack is empty.
    EXPECT_EQ(scanner.nextToken(), "y");
    EXPECT_EQ(scanner.nextToken(), "x");
    EXPECT_EQ(scanner.nextToken(), "a");
    std::string token;
    scanner.saveToken("z");
    EXPECT_TRUE(scanner.nextToken(token));
    EXPECT_EQ(token, "z");
    EXPECT_TRUE(scanner.nextToken(token));
    EXPECT_EQ(token, "b");
    EXPECT_FALSE(scanner.nextToken(token));
    // At the end the string is emptied, so the last token does not linger in it.
    EXPECT_EQ(token, "");
}

TEST(TokenScanner, HasMoreTokensDoesNotConsume) {
    TokenScanner scanner("a");
    EXPECT_TRUE(scanner.hasMoreTokens());
    // Asking twice must not move the scan on: the token found by looking ahead has to be kept for
    // nextToken.
    EXPECT_TRUE(scanner.hasMoreTokens());
    EXPECT_EQ(scanner.nextToken(), "a");
    EXPECT_FALSE(scanner.hasMoreTokens());
    EXPECT_FALSE(scanner.hasMoreTokens());
    EXPECT_EQ(scanner.nextToken(), "");
}

TEST(TokenScanner, PositionCountsSavedTokens) {
    TokenScanner scanner("ab cd ef");
    scanner.ignoreWhitespace();
    EXPECT_EQ(scanner.getPosition(), 0);
    EXPECT_EQ(scanner.nextToken(), "ab");
    EXPECT_EQ(scanner.getPosition(), 3);  // the blank after "ab" has been read
    scanner.saveToken("ab");
    // Each saved token moves the position back by its length, 3 - 2 = 1 here. A second saved "ab"
    // gives 1 - 2 = -1, as nothing checks that it was read twice.
    EXPECT_EQ(scanner.getPosition(), 1);
    scanner.saveToken("ab");
    EXPECT_EQ(scanner.getPosition(), -1);
    scanner.nextToken();
    EXPECT_EQ(scanner.getPosition(), 1);
    scanner.nextToken();
    // The two saved tokens are used up by now, so this one comes from the input. Reading "cd" and
    // the blank after it moves the position from 3 to 6.
    EXPECT_EQ(scanner.nextToken(), "cd");
    EXPECT_EQ(scanner.getPosition(), 6);
    EXPECT_TRUE(scanner.hasMoreTokens());  // reads "ef" up to the end of input
    // This -1 is no subtraction: the input has reached its end, and the value stays -1 after "ef"
    // is taken.
    EXPECT_EQ(scanner.getPosition(), -1);
    scanner.nextToken();
    EXPECT_EQ(scanner.getPosition(), -1);
}

TEST(TokenScanner, NewInputDropsSavedCharactersAndTokens) {
    TokenScanner scanner("ab cd");
    EXPECT_EQ(scanner.nextToken(), "ab");  // leaves the blank pushed back
    scanner.saveToken("z");
    // Without the reset, "z" or the pushed-back blank would come out before "q".
    scanner.setInput("q");
    EXPECT_EQ(scanner.nextToken(), "q");
    EXPECT_EQ(scanner.nextToken(), "");

    std::istringstream stream("r");
    scanner.saveToken("z");
    // The overload that takes a stream must forget saved tokens in the same way.
    scanner.setInput(stream);
    EXPECT_EQ(scanner.nextToken(), "r");
    EXPECT_EQ(scanner.nextToken(), "");
}

TEST(TokenScanner, VerifyToken) {
    TokenScanner scanner("( x");
    scanner.ignoreWhitespace();
    EXPECT_NO_THROW(scanner.verifyToken("("));
    try {
        // The first check consumed the parenthesis, so this one meets "x". The message names the
        // token found first, then the one expected.
        scanner.verifyToken("(");
        FAIL() << "no error";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.getMessage(), "Found \"x\" when expecting \"(\"");
    }
}

TEST(TokenScanner, TokenTypes) {
    TokenScanner scanner;
    // The type is judged from the text alone, with no scanning options set. "4x" counts as a
    // number because it starts with a digit, and a lone double quote is a string while a lone
    // single quote is an operator.
    const std::pair<std::string, TokenType> cases[] = {
        {"", END_TOKEN},           {" ", WHITESPACE_TOKEN},       {"\n", WHITESPACE_TOKEN},
        {DQ, STRING_TOKEN},        {DQ + "a" + DQ, STRING_TOKEN}, {SQ + "a" + SQ, STRING_TOKEN},
        {SQ, OPERATOR_TOKEN},      {"42", NUMBER_TOKEN},          {"4x", NUMBER_TOKEN},
        {"abc", IDENTIFIER_TOKEN}, {"_x", OPERATOR_TOKEN},        {"+", OPERATOR_TOKEN},
        {"\xe9", OPERATOR_TOKEN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scanner.getTokenType(c.first), c.second) << "token \"" << c.first << "\"";
    }
    scanner.addIdentifierCharacters("_");
    EXPECT_TRUE(scanner.isIdentifierCharacter('_'));
    // The same text was an operator in the table above, so the answer depends on the identifier
    // characters added so far.
    EXPECT_EQ(scanner.getTokenType("_x"), IDENTIFIER_TOKEN);
}

TEST(TokenScanner, StringValues) {
    TokenScanner scanner;
    // Numeric escapes take digits as long as they come and keep the low 8 bits: octal 400 is 256,
    // which becomes 0. Thirty sevens make 90 one bits, more than a 64-bit integer holds, and must
    // still give 0xFF. An unknown escape such as \q stands for the letter itself, and text without
    // quotes is decoded too.
    const std::pair<std::string, std::string> cases[] = {
        {SQ + "a" + BS + SQ + "b" + SQ, "a'b"},
        {DQ + "a" + BS + "n" + BS + "t" + BS + "q" + DQ, "a\n\tq"},
        {DQ + BS + "101" + BS + "x41" + DQ, "AA"},
        {DQ + BS + "x41b" + DQ, "\x1b"},               // 0x41B reduced to a byte
        {DQ + BS + "x" + DQ, std::string(1, '\0')},    // no hexadecimal digits
        {DQ + BS + "400" + DQ, std::string(1, '\0')},  // 256 reduced to a byte
        {DQ + BS + "18" + DQ,
         "\x01"
         "8"},                                          // 8 is no octal digit
        {DQ + BS + std::string(30, '7') + DQ, "\xff"},  // any number of digits
        {DQ + "a" + BS + DQ, "a\""},                    // escapes the dropped closing quote
        {"ab" + BS, "ab" + std::string(1, '\0')},       // trailing backslash escapes NUL
        {"plain", "plain"},
        {DQ, DQ},  // too short to have quotes
        {DQ + DQ, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scanner.getStringValue(c.first), c.second) << "token " << c.first;
    }
}

TEST(TokenScanner, DecodesWhatItScans) {
    TokenScanner scanner(DQ + "say " + BS + DQ + "hi" + BS + DQ + DQ + " rest");
    scanner.scanStrings();
    std::string token = scanner.nextToken();
    EXPECT_EQ(scanner.getTokenType(token), STRING_TOKEN);
    // The scanned token keeps its quotes and backslashes; only this call removes them.
    EXPECT_EQ(scanner.getStringValue(token), "say \"hi\"");
    // Whitespace is not ignored here, so the blank right after the closing quote shows that the
    // string ended there and not at an escaped quote.
    EXPECT_EQ(scanner.nextToken(), " ");
}

}  // namespace
