/*
 * Tests lexicon reading: the list name taken from a "Word List:" line, and the parsing of
 * comma-separated rows into a gloss and its forms. The expected values show the forms passing
 * through a conversion that changes some bytes, while the gloss is kept exactly as stored.
 */
#include "kt/lexicon.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

// Pads missing forms with empty fields, so every row has a gloss and ten forms and ends in CRLF.
std::string row(const std::string& gloss, const std::vector<std::string>& forms) {
    std::string line = gloss;
    for (std::size_t i = 0; i < 10; ++i)
        line += "," + (i < forms.size() ? forms[i] : "");
    return line + "\r\n";
}

// The name is the file's base name without folder (either separator) or extension; "none", an
// empty value and a line too short for the prefix give an empty name.
TEST(Lexicon, NameFromTheWordListLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Word List: none", ""},
        {"Word List: LIST1", "LIST1"},
        {"Word List: C:\\KT\\LIST1.WDL", "LIST1"},
        {"Word List: /home/kim/kt/list2.wdl", "list2"},
        {"Word List: ", ""},
        {"Word", ""},
    };
    for (const auto& [line, name] : cases)
        EXPECT_EQ(lexiconNameFor(line), name) << line;
}

TEST(Lexicon, FormsAreConvertedGlossesAreNot) {
    const auto table = readLexiconFile(row("ni\xA4o", {"/a", "\xE7", "\xE1\xE5\xED\xE3", "aI"}) +
                                       row("sun", {"s^n"}) + "\r\n");
    ASSERT_TRUE(table.ok()) << table.error().message;
    // lastIndex-style count: two rows give 1, and the empty file below gives -1.
    EXPECT_EQ(table->lexiconLastRow, 1) << "a blank line at the end is no row";
    EXPECT_EQ(table->rows[0].gloss, "ni\xA4o");
    EXPECT_EQ(table->rows[0].forms[0], "\xA4"
                                       "a");
    EXPECT_EQ(table->rows[0].forms[1], "\xD4");
    EXPECT_EQ(table->rows[0].forms[2], "\xE1\xE5\xED\xE3");
    EXPECT_EQ(table->rows[0].forms[3], "aI");
    EXPECT_EQ(table->rows[1].forms[0], "s5n");

    const auto empty = readLexiconFile("");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->lexiconLastRow, -1);
}

} // namespace
} // namespace quenlith
