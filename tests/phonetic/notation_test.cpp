/*
 * Tests the converters that turn stored byte notations into phonetic codes: the dictionary
 * converter under each setting of its flag, the older-sample target, the DOS gloss, the word-list
 * target and the lexicon form. Every converter is driven through the same Case list and expectAll
 * helper. Each row of the dictionary code table is checked under both settings, and worked cases
 * cover the context rules: a slash after certain letters, vowel pairs, and accented bytes that
 * grow to two codes. The variant tests fix the exact set of inputs on which the readers disagree
 * and require them to agree on every other byte.
 */
#include "phonetic/notation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quenlith {
namespace {

using Convert = std::string (*)(std::string_view);

// Fixes the flag at true so the dictionary converter fits the Convert signature; DifferingRows
// calls this column the US English dictionary reading.
std::string itUsa(std::string_view t) {
    return convertDictionaryNotation(t, true);
}
// The same with false, the reading for any other dictionary.
std::string itOther(std::string_view t) {
    return convertDictionaryNotation(t, false);
}

// One input and its expected output; the name is streamed into the failure message so a failing
// row can be found in a long list.
struct Case {
    const char* name;
    std::string in;
    std::string out;
};

// EXPECT_EQ does not stop at a failure, so one run reports every mismatching case by name.
void expectAll(Convert convert, const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(convert(c.in), c.out) << c.name;
}

// Every row of the dictionaries' code table; a typo in any one row would put a wrong symbol
// into every dictionary target that uses it.
TEST(NotationConvertIt, EveryCodeTableRow) {
    // Each row is a name, one input byte and its output. The name is the byte itself when
    // printable, else its hex value; rows 3 and E3 grow to two codes, which is why outputs are
    // strings.
    const std::vector<Case> rows = {
        {"!", "\x21", "\x97"},  {"#", "\x23", "\x7E"},      {"$", "\x24", "\x25"},
        {"&", "\x26", "\x23"},  {"'", "\x27", "\xA6"},      {"(", "\x28", "\x57"},
        {")", "\x29", "\xD1"},  {"*", "\x2A", "\x2D"},      {"+", "\x2B", "\x20"},
        {"-", "\x2D", "\x28"},  {".", "\x2E", "\xA5"},      {"3", "\x33", "\xCE\xD5"},
        {":", "\x3A", "\xF9"},  {"<", "\x3C", "\x2B"},      {"=", "\x3D", "\xDA"},
        {">", "\x3E", "\xAA"},  {"?", "\x3F", "\x2F"},      {"@", "\x40", "\x81"},
        {"^", "\x5E", "\x35"},  {"_", "\x5F", "\x39"},      {"`", "\x60", "\x48"},
        {"}", "\x7D", "\xCE"},  {"~", "\x7E", "\x29"},      {"84", "\x84", "\x41"},
        {"91", "\x91", "\x51"}, {"93", "\x93", "\x8D"},     {"9F", "\x9F", "\x53"},
        {"BF", "\xBF", "\x5A"}, {"E0", "\xE0", "\xAB"},     {"E1", "\xE1", "\x42"},
        {"E2", "\xE2", "\x52"}, {"E3", "\xE3", "\x72\xDC"}, {"E5", "\xE5", "\xD4"},
        {"E7", "\xE7", "\xC4"}, {"E9", "\xE9", "\x54"},     {"EB", "\xEB", "\x44"},
        {"ED", "\xED", "\x4F"}, {"EE", "\xEE", "\x45"},     {"EF", "\xEF", "\xC3"},
        {"F4", "\xF4", "\x53"}, {"FC", "\xFC", "\x4E"},
    };
    // Pins the table length, so a row dropped from the test is caught instead of passing silently.
    ASSERT_EQ(rows.size(), 41u);
    // Both flag settings must give the same result on every single-byte row; in DifferingRows they
    // part only on vowel pairs.
    expectAll(itUsa, rows);
    expectAll(itOther, rows);
}

TEST(NotationConvertIt, WorkedCases) {
    // Cases valid under both settings. A slash after p becomes 0xA4 but stays after m, and a
    // leading slash also becomes 0xA4. The slash rule sees the converted byte: 0xE9 first becomes
    // 0x54, the T of the trigger list, so the following slash still turns into 0xA4; 0x9F becomes
    // 0x53, the S, likewise.
    const std::vector<Case> both = {
        {"empty", "", ""},
        {"3 grows to two codes", "\x33", "\xCE\xD5"},
        {"final o", "bo", "bo"},
        {"final a", "ba", "ba"},
        {"p/ voices", "p/", "p\xA4"},
        {"m/ is a glottal stop", "m/", "m/"},
        {"leading /", "/a", "\xA4\x61"},
        {"slash after converted theta", "\xE9/", "\x54\xA4"},
        {"slash after converted esh", "\x9F/", "\x53\xA4"},
        {"every voiceless trigger", "t/k/f/s/S/T/h/", "t\xA4k\xA4\x66\xA4s\xA4S\xA4T\xA4h\xA4"},
        {"juncture", "kat+dOg", "kat dOg"},
    };
    expectAll(itUsa, both);
    expectAll(itOther, both);

    expectAll(itUsa, {
                         {"kaIt", "kaIt", "k\x41\x83\x49t"},
                         {"aU", "haUs", "h\x41\x83\x55s"},
                         {"boI", "boI", "b\x8D\x83\x49"},
                         {"pair consumes its I", "aII", "\x41\x83\x49I"},
                     });
    // Under false, aI and aU stay as typed, while oI still turns its o into 0x8D but gets no 0x83
    // between.
    expectAll(itOther, {
                           {"kaIt", "kaIt", "kaIt"},
                           {"aU", "haUs", "haUs"},
                           {"boI", "boI", "b\x8D\x49"},
                       });
}

// Conversion is not idempotent: by the code table 0x2D becomes 0x28, and 0x28 in turn becomes
// 0x57, so a stored string must be converted only once.
TEST(NotationConvertIt, ConvertingTwiceIsNotConvertingOnce) {
    const std::string once = convertDictionaryNotation("\x2D", true);
    EXPECT_EQ(once, "\x28");
    EXPECT_EQ(convertDictionaryNotation(once, true), "\x57");
}

TEST(NotationOldSample, WorkedCases) {
    // Unlike the dictionary reading under false, oI is always tied here. An accented byte becomes
    // its vowel plus 0x90, for example 0xA0 in s\xA0l gives sa\x90l. A slash after such an
    // expansion stays, as after a plain vowel.
    expectAll(convertOldSampleTarget, {
                                          {"paIt", "paIt", "p\x41\x83\x49t"},
                                          {"ks/", "ks/", "ks\xA4"},
                                          {"a/", "a/", "a/"},
                                          {"leading /", "/ap", "\xA4\x61p"},
                                          {"oI always tied", "boI", "b\x8D\x83\x49"},
                                          {"accented vowel", "s\xA0l", "sa\x90l"},
                                          {"slash after accent mark", "\xA3/", "u\x90/"},
                                          {"phi and uvular R", "\xE8R", "\xB8\x7B"},
                                      });
}

TEST(NotationOldSample, GlossAndTargetReadByteDifferently) {
    // The same byte 0x82 becomes one byte 0xE9 as gloss text but a vowel plus 0x90 as a target, so
    // gloss and target fields each need their own converter.
    EXPECT_EQ(convertDosGloss("\x82"), "\xE9");
    EXPECT_EQ(convertOldSampleTarget("\x82"), "e\x90");
}

TEST(NotationDosGloss, SpanishLettersOnly) {
    // Only these six bytes change in a gloss; slash, plus, 3 and the other upper-half bytes pass
    // through untouched.
    EXPECT_EQ(convertDosGloss("\x82\xA0\xA1\xA2\xA3\xA4"), "\xE9\xE1\xED\xF3\xFA\xF1");
    // Phonetic punctuation and other upper-half bytes are ordinary gloss text.
    EXPECT_EQ(convertDosGloss("a+b/3\xE9\x81"), "a+b/3\xE9\x81");
}

// The three-line word list: ni¤o,ni¤o / bird,b3d / ajo,axo.
TEST(NotationWordList, WorkedExample) {
    struct Line {
        std::string gloss, target, wantGloss, wantTarget;
    };
    // The gloss and target of a line go through different converters: 0xA4 in ni\xA4o becomes 0xF1
    // in the gloss but 0xF8 in the target.
    const Line lines[] = {
        {"ni\xA4o", "ni\xA4o", "ni\xF1o", "ni\xF8o"},
        {"bird", "b3d", "bird", "b\xCE\xD5\x64"},
        {"ajo", "axo", "ajo", "axo"},
    };
    for (const Line& l : lines) {
        EXPECT_EQ(convertDosGloss(l.gloss), l.wantGloss) << l.gloss;
        EXPECT_EQ(convertWordListTarget(l.target), l.wantTarget) << l.target;
    }
}

TEST(NotationWordList, SlashAndPairs) {
    // The word list follows the dictionary slash rule (voiced after p, kept after a, converted
    // when leading) and ties aI as under true.
    expectAll(convertWordListTarget,
              {
                  {"70 2F", "\x70\x2F", "\x70\xA4"},
                  {"61 2F", "\x61\x2F", "\x61\x2F"},
                  {"leading 2F", "\x2F\x61", "\xA4\x61"},
                  {"74 61 49 6D", "\x74\x61\x49\x6D", "\x74\x41\x83\x49\x6D"},
              });
}

TEST(NotationLexicon, WorkedCases) {
    // The lexicon reader converts @ to 0x81 and a leading slash, maps 0xE7 to 0xD4 where the
    // dictionary gives 0xC4, and leaves the Spanish-letter bytes and vowel pairs as typed.
    expectAll(convertLexiconForm,
              {
                  {"k@t", "k@t", "k\x81t"},
                  {"t@t", "t@t", "t\x81t"},
                  {"empty field", "", ""},
                  {"leading /", "/i", "\xA4i"},
                  {"hooked schwa", "b\xE7\x64", "b\xD4\x64"},
                  {"no Spanish symbols", "\xE1\xE5\xED\xE3", "\xE1\xE5\xED\xE3"},
                  {"no diphthong pairs", "aIaUoI", "aIaUoI"},
              });
}

// The rows where the readers disagree. Columns: dictionary under a US English dictionary,
// dictionary otherwise, older sample, word list, lexicon.
TEST(NotationVariants, DifferingRows) {
    struct Row {
        std::string in, itUsa, itOther, oldSample, wordList, lexicon;
    };
    // One row per input, with the expected output of each reader in the column order named above.
    const Row rows[] = {
        {"\x82", "\x82", "\x82", "e\x90", "e\x90", "\x82"},
        {"\xA0", "\xA0", "\xA0", "a\x90", "a\x90", "\xA0"},
        {"\xA1", "\xA1", "\xA1", "i\x90", "i\x90", "\xA1"},
        {"\xA2", "\xA2", "\xA2", "o\x90", "o\x90", "\xA2"},
        {"\xA3", "\xA3", "\xA3", "u\x90", "u\x90", "\xA3"},
        {"\xA4", "\xA4", "\xA4", "\xF8", "\xF8", "\xA4"},
        {"\xE1", "\x42", "\x42", "\x42", "\x42", "\xE1"},
        {"\xE3", "\x72\xDC", "\x72\xDC", "\x72\xDC", "\xE3", "\xE3"},
        {"\xE5", "\xD4", "\xD4", "\xD4", "\xD4", "\xE5"},
        {"\xE7", "\xC4", "\xC4", "\xC4", "\xC4", "\xD4"},
        {"\xE8", "\xE8", "\xE8", "\xB8", "\xE8", "\xE8"},
        {"\xED", "\x4F", "\x4F", "\x4F", "\x4F", "\xED"},
        {"R", "R", "R", "\x7B", "R", "R"},
        {"aI", "\x41\x83\x49", "aI", "\x41\x83\x49", "\x41\x83\x49", "aI"},
        {"aU", "\x41\x83\x55", "aU", "\x41\x83\x55", "\x41\x83\x55", "aU"},
        {"oI", "\x8D\x83\x49", "\x8D\x49", "\x8D\x83\x49", "\x8D\x83\x49", "oI"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(convertDictionaryNotation(r.in, true), r.itUsa) << "usa " << r.in;
        EXPECT_EQ(convertDictionaryNotation(r.in, false), r.itOther) << "other " << r.in;
        EXPECT_EQ(convertOldSampleTarget(r.in), r.oldSample) << "old sample " << r.in;
        EXPECT_EQ(convertWordListTarget(r.in), r.wordList) << "word list " << r.in;
        EXPECT_EQ(convertLexiconForm(r.in), r.lexicon) << "lexicon " << r.in;
    }
}

// Outside the rows above, every reader must agree with the dictionaries' conversion, so that
// a row dropped from or added to one variant by mistake shows up here.
TEST(NotationVariants, AgreeOnEveryOtherByte) {
    // Every single-byte input of DifferingRows plus R. The pair rows need no entry, because this
    // loop feeds p and one byte, where no vowel pair can form.
    const std::string differing = "\x82\xA0\xA1\xA2\xA3\xA4\xE1\xE3\xE5\xE7\xE8\xED\x52";
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (differing.find(c) != std::string::npos) continue;
        // After p, so that a slash is tested with its voicing context too.
        const std::string in{'p', c};
        // Under true serves as the reference; the two dictionary settings agree on every
        // single-byte row of DifferingRows.
        const std::string want = convertDictionaryNotation(in, true);
        EXPECT_EQ(convertOldSampleTarget(in), want) << "byte " << b;
        EXPECT_EQ(convertWordListTarget(in), want) << "byte " << b;
        EXPECT_EQ(convertLexiconForm(in), want) << "byte " << b;
    }
}

} // namespace
} // namespace quenlith
