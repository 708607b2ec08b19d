// The dictionaries bundled in data/kt are generated once and committed; these checks hold
// them to what the loader and the lookup rely on, so that a regenerated or hand-edited file
// cannot slip in with a gap in the letter index, a field the loader would cut, or a code
// that the phonetic fields cannot show.

#include "core/cp1252.h"
#include "phonetic/notation.h"
#include "support/phonetic_inventory.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quenlith {
namespace {

constexpr std::size_t kMostEntries = 63000;
constexpr std::size_t kGlossChars = 24;
constexpr std::size_t kTargetChars = 20;

std::string readShipped(const std::string& name) {
    std::ifstream in(std::string(QUENLITH_SOURCE_DIR "/data/kt/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a KT file, each ended by CR LF. A stray CR or LF, or a last line without its
// end, comes back as a line holding it, which no field check passes.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "\n");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

struct Entry {
    std::string gloss;
    std::string target;
};

struct Dictionary {
    std::string file;
    bool usaActive = false;
    std::vector<std::string> lines;
    std::vector<Entry> entries;
};

// The catalogue decides which files the program opens: row 0 is the US English dictionary and
// one row names Spanish.qnd. A name's first eight characters are its file's base name.
std::vector<Dictionary> shippedDictionaries() {
    std::vector<Dictionary> result;
    const std::vector<std::string> rows = linesOf(readShipped("quen.dct"));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string name = fieldsOf(rows[row]).front();
        const bool usa = name.substr(0, 10).find("USA") != std::string::npos;
        if (row == 0 || name.substr(0, 8) == "Spanish")
            result.push_back({name.substr(0, 8) + ".qnd", usa, {}, {}});
    }
    for (Dictionary& d : result) {
        d.lines = linesOf(readShipped(d.file));
        for (const std::string& line : d.lines) {
            const std::vector<std::string> f = fieldsOf(line);
            d.entries.push_back({f.front(), f.size() > 1 ? f[1] : std::string()});
        }
    }
    return result;
}

std::bitset<256> phoneticLayout() {
    return testing::phoneticInventory();
}

// Read once: the English file has some forty thousand lines.
const std::vector<Dictionary>& dictionaries() {
    static const std::vector<Dictionary> shipped = shippedDictionaries();
    return shipped;
}

TEST(ShippedDictionaries, CatalogueNamesTheEnglishAndTheSpanishFile) {
    const std::vector<std::string> rows = linesOf(readShipped("quen.dct"));
    ASSERT_EQ(rows.size(), 10u);
    for (const std::string& row : rows)
        EXPECT_EQ(fieldsOf(row).size(), 6u) << row;
    ASSERT_EQ(dictionaries().size(), 2u);
    EXPECT_TRUE(dictionaries().front().usaActive);
    EXPECT_EQ(dictionaries().back().file, "Spanish.qnd");
    for (const Dictionary& d : dictionaries())
        EXPECT_FALSE(d.entries.empty()) << d.file;
}

TEST(ShippedDictionaries, EveryLineIsOneGlossAndTargetThatTheLoaderKeepsWhole) {
    for (const Dictionary& d : dictionaries()) {
        SCOPED_TRACE(d.file);
        EXPECT_LE(d.lines.size(), kMostEntries);
        for (const std::string& line : d.lines) {
            const std::vector<std::string> f = fieldsOf(line);
            ASSERT_EQ(f.size(), 2u) << line;
            const std::string& gloss = f[0];
            const std::string& target = f[1];
            // Lookup cuts stored fields at their first blank; a quote would change how the
            // field reader splits the line.
            EXPECT_EQ(line.find_first_of(" \"\r\n"), std::string::npos) << line;
            EXPECT_TRUE(!gloss.empty() && gloss.size() <= kGlossChars) << line;
            EXPECT_TRUE(!target.empty() && target.size() <= kTargetChars) << line;
            // The exact match compares with the lower-cased Gloss.
            EXPECT_EQ(toLower1252(gloss), gloss) << line;
        }
    }
}

TEST(ShippedDictionaries, GlossesAscendCodeByCodeWithAtMostTwoTranscriptions) {
    for (const Dictionary& d : dictionaries()) {
        SCOPED_TRACE(d.file);
        int sameGloss = 1;
        for (std::size_t i = 1; i < d.entries.size(); ++i) {
            const std::string& previous = d.entries[i - 1].gloss;
            const std::string& gloss = d.entries[i].gloss;
            // std::string compares its chars as unsigned, i.e. code by code.
            ASSERT_LE(previous, gloss) << "entry " << i + 1;
            sameGloss = previous == gloss ? sameGloss + 1 : 1;
            EXPECT_LE(sameGloss, 2) << gloss;
        }
    }
}

TEST(ShippedDictionaries, EnglishGlossesFormTheLetterGroupsAToZ) {
    ASSERT_FALSE(dictionaries().empty());
    const Dictionary& english = dictionaries().front();
    std::string groups;
    for (const Entry& e : english.entries) {
        if (!e.gloss.empty() && (groups.empty() || e.gloss.front() != groups.back()))
            groups += e.gloss.front();
    }
    EXPECT_EQ(groups, "abcdefghijklmnopqrstuvwxyz");
}

// Spot checks of the generated notation (an empty target means the gloss must be absent).
// English inflections keep their own entries; "casa" and "hombre" go because the Spanish
// rules already get them right.
TEST(ShippedDictionaries, SampleWordsHaveTheirTargetsAndDerivableFormsAreLeftOut) {
    struct Case {
        std::size_t dictionary;
        std::string gloss;
        std::string target;
    };
    // Octal escapes, so that a following letter or digit cannot join the code.
    const std::vector<Case> cases = {
        {0, "cat", "k\221t"},
        {0, "church", "t\2373t\237"},
        {0, "judge", "d\277\357d\277"},
        {0, "thing", "\351I\374"},
        {0, "measure", "m\356Z\345"},
        {0, "about", "\340baUt"},
        {0, "boy", "boI"},
        {0, "children", "t\237Ildr\340n"},
        {0, "books", "bUks"},
        {0, "trees", "triz"},
        {0, "jumped", "d\277\357mpt"},
        {0, "notes", "noUts"},
        {0, "hating", "heItI\374"},
        {1, "m\351xico", "me\333xiko"},
        {1, "naranja", "na\342a\374xa"},
        {1, "hockey", "xokej"},
        {1, "casa", ""},
        {1, "hombre", ""}, // b after m: the rules get it right
    };
    ASSERT_EQ(dictionaries().size(), 2u);
    for (const Case& c : cases) {
        std::string found;
        for (const Entry& e : dictionaries()[c.dictionary].entries) {
            if (e.gloss == c.gloss) {
                found = e.target;
                break;
            }
        }
        EXPECT_EQ(found, c.target) << c.gloss;
    }
}

TEST(ShippedDictionaries, TargetsConvertIntoCodesOfThePhoneticLayout) {
    const std::bitset<256> layout = phoneticLayout();
    for (const Dictionary& d : dictionaries()) {
        SCOPED_TRACE(d.file);
        int outside = 0;
        for (const Entry& e : d.entries) {
            for (const char byte : convertDictionaryNotation(e.target, d.usaActive)) {
                const auto code = static_cast<unsigned char>(byte);
                if (!layout.test(code) && ++outside <= 10)
                    ADD_FAILURE() << e.gloss << "," << e.target << ": code "
                                  << static_cast<int>(code);
            }
        }
        EXPECT_EQ(outside, 0);
    }
}

} // namespace
} // namespace quenlith
