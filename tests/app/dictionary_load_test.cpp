/*
 * Exercises loadDictionary and spanishActive against a FakeWorld, whose messages record each box
 * shown and can be given answers, and whose write and path place files under the world's own
 * folder. Each test points config.dictionaryFile at a file, calls loadDictionary, then reads the
 * recorded questions and reports, the dictionary tables and the form flags. Together they show
 * that a load asks first, that declining sets skipDictionaryLoad so later calls stay silent, that
 * a broken file leaves the earlier dictionary in use, and that the progress bar shows only while
 * reading.
 */
#include "kt/phonetic_dictionary.h"

#include "app/dictionary/load_dictionary.h"
#include "app/quenlith.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// A world whose KT folder holds `bytes` as the dictionary USAEngli.qnd, named by dictionaryFile.
void useDictionary(FakeWorld& world, const std::string& bytes) {
    Quenlith& q = *world.q;
    q.config.ktFolder = world.path("kt/");
    // write returns the path it wrote to, so the dictionary lies inside ktFolder and gives
    // USAEngli as the name in the question; the caption set next is the one the first test expects
    // on that question.
    q.config.dictionaryFile = world.write("kt/USAEngli.qnd", bytes);
    q.form.caption = "Quenlith - sample.qen";
}

// Builds count lines of 10 bytes each: w, the five digits of 10000 + i, a comma, t and CRLF, so
// 3000 words make 30000 bytes; below 90000 the glosses stay five digits long, distinct and
// ascending.
std::string words(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "w" + std::to_string(10000 + i) + ",t\r\n";
    return bytes;
}

// With no answers set the question is accepted and both entries load; entry numbers start at 1,
// and each text is cut at its first blank before comparing.
TEST(LoadDictionary, AsksThenLoads) {
    FakeWorld world;
    useDictionary(world, "apple,\x91pl\r\nbed,b\xEE"
                         "d\r\n");
    Quenlith& q = *world.q;
    loadDictionary(q);

    ASSERT_EQ(world.messages.shown.size(), 1u);
    const MessageRequest& question = world.messages.shown[0];
    EXPECT_EQ(question.text, "Load the USAEngli phonetic dictionary?");
    EXPECT_EQ(question.caption, "Quenlith - sample.qen");
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(q.tables.dictionary.entryCount, 2);
    EXPECT_EQ(cutAtFirstBlank(q.tables.dictionary.entryTarget(2)), "b\xEE"
                                                                   "d");
    // letterStart[2] holds 2, the entry number of bed.
    EXPECT_EQ(q.tables.dictionary.letterStart[2], 2);
    EXPECT_TRUE(q.form.dictionary.visible);
    EXPECT_TRUE(q.form.dictionary.enabled);
    // Once loading ends the bar and its scale are hidden again, while the dictionary button shows
    // and can be clicked.
    EXPECT_FALSE(q.form.progressBarVisible);
    EXPECT_FALSE(q.form.progressScale.visible);
}

TEST(LoadDictionary, DecliningSkipsLaterLoadsAndKeepsWhatWasLoaded) {
    FakeWorld world;
    useDictionary(world, "apple,\x91pl\r\n");
    Quenlith& q = *world.q;
    loadDictionary(q);
    ASSERT_EQ(q.tables.dictionary.entryCount, 1);

    q.config.dictionaryFile = world.write("kt/other.qnd", "bed,b\xEE"
                                                          "d\r\nbee,bi\r\n");
    // The first call was accepted without answers set; this one points at a two-entry file and
    // answers No, which leaves the one-entry dictionary, sets skipDictionaryLoad and puts a notice
    // on the form.
    world.messages.answers = {MessageAnswer::No};
    loadDictionary(q);
    EXPECT_EQ(q.config.skipDictionaryLoad, 1);
    EXPECT_TRUE(q.form.dictionary.enabled) << "the button stays, to load it later";
    EXPECT_NE(q.form.notice.find("To load it, click the dictionary button"), std::string::npos)
        << q.form.notice;
    EXPECT_EQ(q.tables.dictionary.entryCount, 1) << "the dictionary loaded before stays";

    // With skipDictionaryLoad set this call asks nothing, so only the two earlier questions are
    // recorded.
    loadDictionary(q);
    EXPECT_EQ(world.messages.shown.size(), 2u) << "no second question once declined";
}

TEST(LoadDictionary, NameOutsideTheKtFolderShowsTheFileName) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // The file lies outside ktFolder and has an upper-case extension, yet the question names it by
    // its base name, Mine, and it still loads.
    q.config.ktFolder = world.path("kt/");
    q.config.dictionaryFile = world.write("elsewhere/Mine.QND", "a,b\r\n");
    loadDictionary(q);
    ASSERT_FALSE(world.messages.shown.empty());
    EXPECT_EQ(world.messages.shown[0].text, "Load the Mine phonetic dictionary?");
    EXPECT_EQ(q.tables.dictionary.entryCount, 1);
}

TEST(LoadDictionary, NoNameAsksNothing) {
    FakeWorld world;
    // With no dictionaryFile set, loadDictionary returns without showing any box.
    loadDictionary(*world.q);
    EXPECT_TRUE(world.messages.shown.empty());
}

// Each broken file is reported with its name; the dictionary loaded before stays in use and
// the button comes back.
TEST(LoadDictionary, BrokenFilesAreReportedAndTheOldDictionaryStays) {
    struct Case {
        const char* name;
        const char* bytes; // nullptr: the file is missing
        const char* problem;
    };
    // Each case first loads a good one-entry file, so three boxes follow: that question, the
    // question for broken.qnd and the warning; for the missing file only the name and a colon are
    // required in the warning.
    const std::vector<Case> cases = {
        {"missing", nullptr, "broken.qnd: "},
        {"ends inside a pair", "ant,\x91nt\r\nbee\r\n",
         "broken.qnd: line 2: the file ends inside a pair: the gloss \"bee\" has no target"},
        {"empty", "", "broken.qnd: the file holds no gloss and target pairs"},
    };
    for (const auto& c : cases) {
        FakeWorld world;
        useDictionary(world, "apple,\x91pl\r\n");
        Quenlith& q = *world.q;
        loadDictionary(q);
        ASSERT_EQ(q.tables.dictionary.entryCount, 1);

        // For the missing case only the path is taken, so no file exists there.
        q.config.dictionaryFile =
            c.bytes ? world.write("kt/broken.qnd", c.bytes) : world.path("kt/broken.qnd");
        loadDictionary(q);
        ASSERT_EQ(world.messages.shown.size(), 3u) << c.name;
        const MessageRequest& report = world.messages.shown[2];
        EXPECT_EQ(report.icon, MessageIcon::Warning) << c.name;
        EXPECT_NE(report.text.find(c.problem), std::string::npos) << c.name << ": " << report.text;
        EXPECT_EQ(q.tables.dictionary.entryCount, 1) << c.name;
        EXPECT_EQ(cutAtFirstBlank(q.tables.dictionary.entryGloss(1)), "apple") << c.name;
        EXPECT_TRUE(q.form.dictionary.visible) << c.name;
        EXPECT_TRUE(q.form.dictionary.enabled) << c.name;
        EXPECT_FALSE(q.form.progressBarVisible) << c.name;
    }
}

TEST(LoadDictionary, MoreThan63000EntriesAreCutAndTheUserIsTold) {
    FakeWorld world;
    // One entry past kMaxDictionaryEntries is written; the load keeps exactly
    // kMaxDictionaryEntries and a second box after the question tells of the cut.
    useDictionary(world, words(kMaxDictionaryEntries + 1));
    Quenlith& q = *world.q;
    loadDictionary(q);
    EXPECT_EQ(q.tables.dictionary.entryCount, kMaxDictionaryEntries);
    ASSERT_EQ(world.messages.shown.size(), 2u);
    EXPECT_NE(world.messages.shown[1].text.find("more than 63000"), std::string::npos);
}

// The bar grows with the entries read against one entry per 18 bytes, and stops growing once
// the estimate is reached, never passing its full width.
TEST(LoadDictionary, ProgressBarGrowsWithTheEntriesRead) {
    FakeWorld world;
    // 10 bytes an entry: the estimate is 1667 entries, so the bar stops growing after 1500.
    useDictionary(world, words(3000));
    Quenlith& q = *world.q;
    struct Seen {
        bool bar, progressScale, button;
        int width;
    };
    std::vector<Seen> seen;
    // onProgress runs each time the load reports progress; every call records the bar, its scale,
    // the dictionary button and the bar width at that moment.
    q.onProgress = [&] {
        seen.push_back({q.form.progressBarVisible, q.form.progressScale.visible,
                        q.form.dictionary.visible, q.form.progressBarWidth});
    };
    loadDictionary(q);

    std::vector<int> widths;
    // The first snapshot, with width 0, and the last, after the bar is hidden, are set aside; each
    // snapshot between must show bar and scale with the button hidden.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].bar && seen[i].progressScale && !seen[i].button);
        widths.push_back(seen[i].width);
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front().width, 0) << "the bar starts empty";
    EXPECT_FALSE(seen.back().bar) << "hidden at the end";
    EXPECT_TRUE(seen.back().button);
    // 230 x 500 / 1666.7 = 69, and so on; from 1667 entries on the bar keeps its width.
    const std::vector<int> expected = {69, 138, 207, 207, 207, 207};
    EXPECT_EQ(widths, expected);
}

TEST(SpanishActive, OnlyTheKtFoldersSpanishFileInAnyCase) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.ktFolder = "/home/u/kt/";
    // spanishActive is true only for Spanish.qnd directly inside ktFolder; case is ignored in the
    // folder as well as the file name, as the upper-case folder path shows.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/home/u/kt/Spanish.qnd", true},  {"/home/u/kt/SPANISH.QND", true},
        {"/HOME/U/KT/spanish.qnd", true},  {"/home/u/other/Spanish.qnd", false},
        {"/home/u/kt/Espanol.qnd", false}, {"/home/u/kt/USAEngli.qnd", false},
    };
    for (const auto& [name, active] : cases) {
        q.config.dictionaryFile = name;
        EXPECT_EQ(spanishActive(q.config), active) << name;
    }
}

} // namespace
} // namespace quenlith
