/*
 * Checks importLexicon, which reads the word list named on the sample's "Word List:" line from an
 * .LTN file into the lexicon table. It also checks showEntry, which offers the stored forms for an
 * entry's gloss as transcription rows. The file is looked for first in KT's folder and then in the
 * folder Open started in, and the name matches in any letter case. A broken or missing file leaves
 * the earlier table as it was and shows no message.
 */
#include "kt/lexicon.h"

#include "app/entry/entry_display.h"
#include "app/sample/lexicon_import.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// Builds one file row: the gloss, then exactly ten form fields with the missing ones left empty,
// ending in CRLF. For example, row("dog", {"", "dOg"}) gives "dog,,dOg,,,,,,,,\r\n".
std::string row(const std::string& gloss, const std::vector<std::string>& forms) {
    std::string line = gloss;
    for (std::size_t i = 0; i < 10; ++i)
        line += "," + (i < forms.size() ? forms[i] : "");
    return line + "\r\n";
}

// A world whose sample comes from the word list LIST1, with KT's folder and a data folder.
struct LexiconWorld {
    LexiconWorld() {
        q.config.ktFolder = world.path("kt/");
        q.sample.openStartDir = world.path("data");
        // Names LIST1, so the importer looks for LIST1.LTN.
        q.sample.wordListLine = "Word List: LIST1";
    }
    FakeWorld world;
    Quenlith& q = *world.q;
};

TEST(Lexicon, WorkedExampleOffersTheStoredForms) {
    LexiconWorld w;
    w.world.write("kt/LIST1.LTN", "cat,k@t,t@t,,,,,,,,\r\n");
    importLexicon(w.q);
    // lexiconLastRow is the index of the last row, so 0 means one row and -1 means none.
    ASSERT_EQ(w.q.tables.lexicon.lexiconLastRow, 0);
    const LexiconRow& cat = w.q.tables.lexicon.rows[0];
    EXPECT_EQ(cat.gloss, "cat");
    // The file's @ is stored as the byte 0x81.
    EXPECT_EQ(cat.forms[0], "k\x81t");
    EXPECT_EQ(cat.forms[1], "t\x81t");
    for (std::size_t j = 2; j < 10; ++j)
        EXPECT_TRUE(cat.forms[j].empty());

    w.q.sample.entries[0].gloss = "cat";
    showEntry(w.q, -1);
    // Only the non-empty forms are offered, in their stored order.
    EXPECT_EQ(w.q.form.transcription.rows, (std::vector<std::string>{"k\x81t", "t\x81t"}));
}

TEST(Lexicon, LooksInKtFolderThenInTheOpenFolder) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string expectedGloss; // empty: nothing imported
    };
    // With both files present the KT folder wins, and a lower-case name is still found.
    const std::vector<Case> cases = {
        {"KT's folder first",
         {{"kt/LIST1.LTN", row("kt", {})}, {"data/LIST1.LTN", row("data", {})}},
         "kt"},
        {"then the folder Open started in", {{"data/LIST1.LTN", row("data", {})}}, "data"},
        {"a name in another case", {{"kt/list1.ltn", row("lower", {})}}, "lower"},
        {"neither", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LexiconWorld w;
        for (const auto& [path, bytes] : c.files)
            w.world.write(path, bytes);
        importLexicon(w.q);
        if (c.expectedGloss.empty()) {
            EXPECT_EQ(w.q.tables.lexicon.lexiconLastRow, -1);
        } else {
            ASSERT_EQ(w.q.tables.lexicon.lexiconLastRow, 0);
            EXPECT_EQ(w.q.tables.lexicon.rows[0].gloss, c.expectedGloss);
        }
    }
}

TEST(Lexicon, OnlyTheFirstRowOfAGlossCounts) {
    LexiconWorld w;
    // The first cat row has no forms and the second cat row is ignored, so cat offers nothing.
    // Dog's empty first form is skipped, leaving just dOg.
    w.world.write("kt/LIST1.LTN", row("cat", {}) + row("cat", {"k@t"}) + row("dog", {"", "dOg"}));
    importLexicon(w.q);
    w.q.sample.lastIndex = 1;
    w.q.sample.entries[0].gloss = "cat";
    w.q.sample.entries[1].gloss = "dog";
    showEntry(w.q, -1);
    EXPECT_TRUE(w.q.form.transcription.rows.empty());
    showEntry(w.q, 1);
    EXPECT_EQ(w.q.form.transcription.rows, std::vector<std::string>{"dOg"});
}

TEST(Lexicon, BrokenOrMissingFileLeavesTheTableAsItWas) {
    std::string tooMany;
    // 402 rows are more than the import accepts, so this file counts as broken.
    for (int i = 0; i < 402; ++i)
        tooMany += row("w", {});
    struct Case {
        const char* what;
        std::string wordListLine, bytes;
    };
    const std::vector<Case> cases = {
        {"a row short of its forms", "Word List: LIST1", row("new", {}) + "cat,k@t\r\n"},
        {"402 rows", "Word List: LIST1", tooMany},
        {"no word list", "Word List: none", row("new", {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LexiconWorld w;
        // A two-row table is loaded first, so a lastRow of 1 afterwards shows the old table
        // survived.
        w.world.write("kt/OLD.LTN", row("old", {"old"}) + row("older", {}));
        w.q.sample.wordListLine = "Word List: OLD";
        importLexicon(w.q);
        ASSERT_EQ(w.q.tables.lexicon.lexiconLastRow, 1);

        w.world.write("kt/LIST1.LTN", c.bytes);
        w.q.sample.wordListLine = c.wordListLine;
        importLexicon(w.q);
        EXPECT_EQ(w.q.tables.lexicon.lexiconLastRow, 1);
        EXPECT_EQ(w.q.tables.lexicon.rows[0].gloss, "old") << "no row of the broken file is used";
        EXPECT_TRUE(w.world.messages.shown.empty());
    }
}

} // namespace
} // namespace quenlith
