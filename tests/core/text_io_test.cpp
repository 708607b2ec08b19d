/*
 * Exercises the text reading and writing helpers. allFields drains a FieldReader into strings, and
 * a table of cases fixes how bytes split into fields under the default Kt quote style. Separate
 * tests cover readLine, the line counter used in messages, blank-tail detection, the trailing 0x1A
 * byte, the two text-item writers read back through the reader, excerpt, and the number print,
 * parse and round helpers.
 */
#include "core/text_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quenlith;

namespace {

// Collects every field by calling readField until it returns an empty optional; the quote style
// defaults to Kt, so only tests that pass Doubled see doubled quotes undone.
std::vector<std::string> allFields(std::string_view bytes,
                                   QuoteStyle quotes = QuoteStyle::Kt) {
    FieldReader reader(bytes, quotes);
    std::vector<std::string> fields;
    while (auto field = reader.readField())
        fields.push_back(*field);
    return fields;
}

using Fields = std::vector<std::string>;

// name becomes the generated test name, so each case needs a distinct name made only of letters,
// digits and underscores.
struct FieldCase {
    const char* name;
    std::string bytes;
    Fields fields;
};

class FieldRules : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldRules, SplitsAsKtWritesThem) {
    EXPECT_EQ(allFields(GetParam().bytes), GetParam().fields);
}

// Traced example: in "\"ab\"cd,e\r\nf" the quoted field closes after ab, the bytes cd up to the
// comma are dropped, and e and f follow, giving ab, e, f.
INSTANTIATE_TEST_SUITE_P(
    Reader, FieldRules,
    testing::Values(
        FieldCase{"CommaAndLineEndBothSeparate", "a,b\r\nc\r\n", Fields{"a", "b", "c"}},
        FieldCase{"LoneLfAndLoneCr", "a\nb\rc", Fields{"a", "b", "c"}},
        FieldCase{"LeadingBlanksSkippedTrailingKept", "  \tx y  ,z", Fields{"x y  ", "z"}},
        FieldCase{"QuotedHoldsComma", "\"a,b\",c", Fields{"a,b", "c"}},
        FieldCase{"TextAfterClosingQuoteDropped", "\"ab\"cd,e\r\nf", Fields{"ab", "e", "f"}},
        FieldCase{"QuotedAfterBlanks", "  \" x \"\r\n", Fields{" x "}},
        FieldCase{"UnclosedQuoteRunsToEnd", "\"a,b\r\nc", Fields{"a,b\r\nc"}},
        FieldCase{"EmptyFieldsBetweenCommas", ",,x", Fields{"", "", "x"}},
        FieldCase{"EmptyLineIsOneEmptyField", "a\r\n\r\nb", Fields{"a", "", "b"}},
        FieldCase{"CommaBeforeLineEndLeavesEmptyField", "a,\r\nb", Fields{"a", "", "b"}},
        FieldCase{"QuoteInsideUnquotedFieldIsText", "a\"b,c", Fields{"a\"b", "c"}},
        FieldCase{"BlanksOnlyFieldIsEmpty", "   ", Fields{""}},
        FieldCase{"EmptyBufferHasNoField", "", Fields{}},
        FieldCase{"FinalLineEndAddsNoField", "a\r\n", Fields{"a"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Once the last field is taken, atEnd holds and both readField and readLine give nullopt instead
// of an empty value.
TEST(FieldReader, ReadingPastTheEndFails) {
    FieldReader reader("a,b");
    EXPECT_EQ(reader.readField(), "a");
    EXPECT_EQ(reader.readField(), "b");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.readField(), std::nullopt);
    EXPECT_EQ(reader.readLine(), std::nullopt);
}

// readLine keeps blanks, commas and quotes as raw text. In "next\n\r\nlast" the LF ends "next" and
// the CR LF that follows is a line of its own, read as "".
TEST(FieldReader, ReadLineTakesBlanksAndCommas) {
    FieldReader reader("  a, \"b\" \r\nnext\n\r\nlast");
    EXPECT_EQ(reader.readLine(), "  a, \"b\" ");
    EXPECT_EQ(reader.readLine(), "next");
    EXPECT_EQ(reader.readLine(), "");
    EXPECT_EQ(reader.readLine(), "last");
    EXPECT_EQ(reader.readLine(), std::nullopt);
}

TEST(FieldReader, CountsLinesForMessages) {
    // CR LF counts once; a quoted field that spans a line end counts it too.
    FieldReader reader("a,b\r\nc\n\"d\r\ne\"\rf");
    std::vector<int> lines;
    while (!reader.atEnd()) {
        lines.push_back(reader.line());
        reader.readField();
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 1, 2, 3, 5}));
    EXPECT_EQ(reader.line(), 5);
}

// After "a" only blanks and line ends remain, so the answer turns true while the reader is not yet
// at its end.
TEST(FieldReader, OnlyBlankLinesLeft) {
    FieldReader reader("a\r\n \t\r\n\r\n");
    EXPECT_FALSE(reader.onlyBlankLinesLeft());
    reader.readField();
    EXPECT_TRUE(reader.onlyBlankLinesLeft());
    EXPECT_FALSE(reader.atEnd());

    // Asked again at each step through a blank run, the answer follows the reader.
    FieldReader steps("\r\n\r\nx\r\n\r\n");
    std::vector<bool> answers;
    while (!steps.atEnd()) {
        answers.push_back(steps.onlyBlankLinesLeft());
        steps.readField();
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true}));
}

// A 0x1A byte ends the input only where no field text precedes it on the field. "\x1A" alone gives
// no field at all, while after "a" it stays part of that field.
TEST(FieldReader, TrailingDosEndOfFileByteEndsTheFile) {
    const std::pair<std::string, Fields> cases[] = {
        {"a,b\r\n\x1A", {"a", "b"}},
        {"a,b\x1A", {"a", "b"}},
        {"\x1A", {}},
        {"a\x1A,b", {"a\x1A", "b"}}, // inside the text it is an ordinary byte
    };
    for (const auto& [bytes, fields] : cases)
        EXPECT_EQ(allFields(bytes), fields) << bytes;
    // The remaining 0x1A after the last line end counts as a blank tail.
    FieldReader reader("a\r\n\x1A");
    reader.readField();
    EXPECT_TRUE(reader.onlyBlankLinesLeft());
}

// A comma or a leading blank forces quotes. A quote that is not the first byte stays bare, because
// an unquoted field keeps quotes as text.
TEST(TextItem, QuotedOnlyWhereBareWouldNotReadBackWhole) {
    const std::pair<std::string, std::string> cases[] = {
        {"/home/ana/kt/", "/home/ana/kt/"},
        {"/home/ana/Smith, J/", "\"/home/ana/Smith, J/\""},
        {" lead", "\" lead\""},
        {"it's \"x\"", "it's \"x\""},
        {"", ""},
    };
    for (const auto& [value, written] : cases) {
        EXPECT_EQ(textItem(value), written);
        // Adding "\r\nnext" checks that the written item ends exactly at its own end and does not
        // swallow the following line.
        EXPECT_EQ(allFields(textItem(value) + "\r\nnext"), (Fields{value, "next"})) << value;
    }
}

// KT's files end a quoted field at its next quote; the settings file doubles a quote inside.
TEST(FieldReader, DoubledQuotesOnlyWhereAsked) {
    struct Case {
        std::string bytes;
        Fields kt, doubled;
    };
    // Traced first case under Kt: the quote after "kt " closes the field, the bytes up to the
    // comma are dropped, and the next field is " y\"" with its blank skipped and the quote kept.
    // Under Doubled each "" becomes one quote.
    const Case cases[] = {
        {"\"kt \"\"x\"\", y\",z", {"kt ", "y\"", "z"}, {"kt \"x\", y", "z"}},
        {"\"\"\"\",z", {"", "z"}, {"\"", "z"}},
        {"\"a\"\"\r\nb", {"a", "b"}, {"a\"\r\nb"}},
        {"\"a\" \"b\",c", {"a", "c"}, {"a", "c"}},
        {"a\"\"b,c", {"a\"\"b", "c"}, {"a\"\"b", "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(allFields(c.bytes), c.kt) << c.bytes;
        EXPECT_EQ(allFields(c.bytes, QuoteStyle::Doubled), c.doubled) << c.bytes;
    }
}

// A leading quote or a comma makes textItemDoublingQuotes quote the value and double every quote
// inside it; "plain" stays bare.
TEST(TextItem, DoublingQuotesReadsEveryValueBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"kt \"x\", y", "\"kt \"\"x\"\", y\""},
        {"\"", "\"\"\"\""},
        {"\"lead", "\"\"\"lead\""},
        {"Smith, J", "\"Smith, J\""}, // as textItem writes it
        {"plain", "plain"},
    };
    for (const auto& [value, written] : cases) {
        EXPECT_EQ(textItemDoublingQuotes(value), written);
        EXPECT_EQ(allFields(written + "\r\nnext", QuoteStyle::Doubled), (Fields{value, "next"}))
            << value;
    }
}

// With a limit of 40, the 50 x's keep 40 and gain "...". NUL, CR and LF each become one space, and
// the length-5 constructor keeps the embedded NUL.
TEST(Excerpt, CutsLongTextAndBlanksControls) {
    EXPECT_EQ(excerpt("short"), "short");
    EXPECT_EQ(excerpt(std::string(50, 'x'), 40), std::string(40, 'x') + "...");
    EXPECT_EQ(excerpt(std::string("a\0b\r\n", 5)), "a b  ");
}

// Every prefix of the tricky text, read by fields and by lines, must reach atEnd, which covers
// cuts inside quotes and between CR and LF.
TEST(FieldReader, EveryTruncationEndsWithoutOverrun) {
    const std::string tricky = " \"q,\r\n\"x, y\r\n\r,\n\"\r\n\"unclosed";
    for (std::size_t length = 0; length <= tricky.size(); ++length) {
        // A copy of exactly this length, so a sanitizer build catches any read past it.
        const std::string prefix = tricky.substr(0, length);
        for (bool byLine : {false, true}) {
            FieldReader reader(prefix);
            std::size_t reads = 0;
            while (byLine ? reader.readLine().has_value() : reader.readField().has_value()) {
                // More reads than bytes plus one means a read consumed nothing; ASSERT stops
                // before the loop can spin forever.
                ASSERT_LE(++reads, length + 1) << "no progress at length " << length;
            }
            EXPECT_TRUE(reader.atEnd());
        }
    }
}

// A non-negative value gets a leading space and a negative one its minus sign, and every value
// gets a trailing space. -0.0 prints as " 0 ", and 1e21 prints in full digits with no exponent.
TEST(NumberText, PrintForm) {
    const std::pair<double, const char*> cases[] = {
        {1000, " 1000 "},
        {-5, "-5 "},
        {1.5, " 1.5 "},
        {0, " 0 "},
        {-0.0, " 0 "},
        {0.1, " 0.1 "},
        {1e21, " 1000000000000000000000 "},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(printForm(value), text) << value;
}

// Accepted forms are surrounding blanks or tabs, an optional sign, then digits with at most one
// point on either side ("7.", ".5"). Exponents, inf, nan, hex, a blank after the sign or between
// digits, and trailing letters are all refused.
TEST(NumberText, ParseNumber) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1000", 1000},  {" 1000 ", 1000}, {"\t-5", -5}, {"+2.25", 2.25}, {"0.5", 0.5},
        {".5", 0.5},     {"7.", 7},        {"007", 7},   {"", {}},        {"  ", {}},
        {"-", {}},       {".", {}},        {"1e3", {}},  {"inf", {}},     {"nan", {}},
        {"0x10", {}},    {"1.2.3", {}},    {"12a", {}},  {"- 5", {}},     {"1 000", {}},
        {"c:\\kt\\", {}}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseNumber(text), expected) << '"' << text << '"';
}

// printForm's padding blanks must not stop parseNumber from giving back the exact value.
TEST(NumberText, PrintFormReadsBack) {
    for (double value : {1000.0, -5.0, 1.5, 0.125, 123456789.0})
        EXPECT_EQ(parseNumber(printForm(value)), value);
}

TEST(NumberText, RoundHalfEven) {
    const std::pair<double, long long> cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {-0.5, 0},
                                                  {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
                                                  {-2.6, -3}, {7, 7}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

} // namespace
