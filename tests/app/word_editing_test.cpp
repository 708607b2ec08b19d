/*
 * Checks the word-editing commands, which act on the sample and the on-screen form together:
 * adding, inserting, deleting and merging words, and copying between fields. Each test loads a
 * sample into a FakeWorld with loadSample, showing one entry, and sets the form fields before
 * running a command. It then checks the stored entries, the Gloss list rows, the form fields and
 * focus, and any messages the fake platform recorded. expectListInStep confirms after most
 * commands that the list, the count label and the sample still agree in size.
 */
#include "app/entry/word_editing.h"

#include "support/entry_test_sample.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::kDiacriticTarget;
using testing::kRequired;
using testing::loadSample;
using testing::numberedWords;
using testing::sameFields;
using testing::setFields;
using testing::word;

// Exact message text expected when a command meets a full sample.
const std::string kFull = "The sample is full: it holds 401 words, the most a sample can hold.";
// Appended to a gloss to mark its word as deleted; expected glosses are built with it.
const std::string kMark = "\xD7";

// The Gloss list, the count label and the sample agree.
void expectListInStep(const Quenlith& q, const char* name) {
    // ASSERT_EQ returns from this helper on a size mismatch, so the caption check runs only when
    // the sizes agree.
    ASSERT_EQ(static_cast<int>(q.form.gloss.rows.size()), q.sample.count()) << name;
    EXPECT_EQ(q.form.wordCount.caption, "of " + std::to_string(q.sample.count())) << name;
}

TEST(AddWord, StoresTheEntryAndShowsABlankWordAtTheEnd) {
    struct Case {
        const char* name;
        int words, shown;
    };
    // Shown index 2 of 10 words and the only word go the same way. The typed fields land at the
    // shown index and a blank entry is added at index words, which makes lastIndex 10 and the word
    // number 11 in the first case.
    for (const Case& c : std::vector<Case>{{"entry 3 of 10", 10, 2}, {"the only word", 1, 0}}) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(c.words), c.shown);
        const WordEntry typed = word("cat", "kQt", "kAt", "Imitated", "");
        setFields(q, typed);
        q.flags.lastField = Control::Target;

        addWord(q);

        EXPECT_TRUE(world.messages.shown.empty()) << c.name;
        EXPECT_TRUE(sameFields(q.sample.entries[static_cast<std::size_t>(c.shown)], typed))
            << c.name;
        EXPECT_EQ(q.form.gloss.rows[static_cast<std::size_t>(c.shown)], "cat") << c.name;
        EXPECT_EQ(q.sample.lastIndex, c.words) << c.name;
        EXPECT_EQ(q.sample.currentIndex, c.words) << c.name;
        EXPECT_TRUE(sameFields(q.sample.entries[static_cast<std::size_t>(c.words)],
                               word("", "", "", " ", "")))
            << c.name << ": a new word's code is one space";
        EXPECT_EQ(q.form.wordNumber.text, std::to_string(c.words + 1)) << c.name;
        EXPECT_EQ(q.form.gloss.selectedRow, c.words) << c.name;
        EXPECT_EQ(q.form.gloss.text, "") << c.name;
        EXPECT_EQ(q.form.code.text, "") << c.name << ": the space is not shown";
        EXPECT_TRUE(q.form.transcription.rows.empty()) << c.name;
        EXPECT_EQ(q.form.focus, Control::Gloss) << c.name;
        expectListInStep(q, c.name);
    }
}

TEST(AddWord, RefusesAnIncompleteEntryEvenWhileExiting) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(3), 2);
    setFields(q, word("cat", "", "kAt"));
    // With exiting set, the required-fields check still runs, and the empty target here triggers
    // it.
    q.sample.exiting = true;

    addWord(q);

    EXPECT_EQ(world.messages.texts(), std::vector<std::string>{kRequired});
    EXPECT_EQ(q.form.focus, Control::Gloss);
    // Nothing is stored: entry 2 keeps its numbered gloss w3, since numberedWords gives glosses
    // w1, w2, w3 to indexes 0, 1, 2.
    EXPECT_EQ(q.sample.lastIndex, 2);
    EXPECT_EQ(q.sample.entries[2].gloss, "w3");
    expectListInStep(q, "incomplete");
}

TEST(AddWord, AnEntryTheRulesRefuseStaysOnShowAndNoWordIsAdded) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(3), 1);
    // A target the rules reject produces the kDiacriticTarget message. Focus goes to Target and
    // its text is kept, while the stored entry keeps t2.
    setFields(q, word("cat", "kH~t", "kAt"));
    q.flags.lastField = Control::Target;

    addWord(q);

    EXPECT_EQ(world.messages.texts(), std::vector<std::string>{kDiacriticTarget});
    EXPECT_EQ(q.sample.lastIndex, 2);
    EXPECT_EQ(q.sample.currentIndex, 1);
    EXPECT_EQ(q.form.target.text, "kH~t") << "the user's text stays for correction";
    EXPECT_EQ(q.sample.entries[1].target, "t2");
    EXPECT_EQ(q.form.focus, Control::Target);
    expectListInStep(q, "refused");
}

TEST(AddAndInsertWord, AFullSampleTakesNoMoreWords) {
    // Both commands run against a fresh full sample. Each must leave lastIndex at kLastSlot, stay
    // on entry 5 and keep the typed gloss on the form.
    for (auto* command : {&addWord, &insertWord}) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(kMaxEntries), 5);
        setFields(q, word("cat", "kQt", "kAt"));

        command(q);

        EXPECT_EQ(world.messages.texts(), std::vector<std::string>{kFull});
        EXPECT_EQ(q.sample.lastIndex, kLastSlot);
        EXPECT_EQ(q.sample.currentIndex, 5);
        EXPECT_EQ(q.sample.entries[5].gloss, "w6");
        EXPECT_EQ(q.form.gloss.text, "cat");
        expectListInStep(q, "full");
    }
}

TEST(AddWord, ASampleReadWithoutWordsKeepsTheWordTypedIntoIt) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // lastIndex -1 stands for a sample holding no entries. Adding stores the typed word at index 0
    // and a blank at 1, so lastIndex ends at 1.
    q.sample.lastIndex = -1;
    q.form.wordCount.caption = "of 0";
    showEntry(q, -1);
    setFields(q, word("cat", "kQt", "kAt"));

    addWord(q);

    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_EQ(q.sample.lastIndex, 1);
    EXPECT_TRUE(sameFields(q.sample.entries[0], word("cat", "kQt", "kAt")));
    EXPECT_EQ(q.form.gloss.rows, (std::vector<std::string>{"cat", ""}));
    EXPECT_EQ(q.sample.currentIndex, 1);
    expectListInStep(q, "empty sample");
}

TEST(InsertWord, PutsABlankWordBeforeTheOneOnShow) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(5), 1);
    // Text typed into the shown word but not yet stored must travel with that word to index 2.
    q.form.target.text = "t2t";

    insertWord(q);

    EXPECT_EQ(q.sample.lastIndex, 5);
    EXPECT_EQ(q.sample.currentIndex, 1);
    EXPECT_EQ(q.form.wordNumber.text, "2");
    EXPECT_TRUE(sameFields(q.sample.entries[1], word("", "", "", " ", "")));
    EXPECT_TRUE(sameFields(q.sample.entries[2], word("w2", "t2t", "s2", "", "r2")))
        << "the word on show moves on with what was typed into it";
    EXPECT_EQ(q.sample.entries[5].gloss, "w5");
    EXPECT_EQ(q.form.gloss.rows, (std::vector<std::string>{"w1", "", "w2", "w3", "w4", "w5"}));
    for (const ComboBox* field :
         {&q.form.gloss, &q.form.target, &q.form.transcription, &q.form.code, &q.form.remark})
        EXPECT_EQ(field->text, "");
    EXPECT_EQ(q.form.focus, Control::Gloss);
    expectListInStep(q, "insert");
    // checkForChanges compares entries with their snapshots; the shifted entries differ, so change
    // becomes 1.
    q.sample.checkForChanges();
    EXPECT_EQ(q.sample.change, 1) << "the moved words no longer match their snapshots";
}

TEST(InsertWord, DoesNothingOnTheLastEntry) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // Entry 2 of 3 is the last, and inserting there leaves both the sample and the form as they
    // were.
    loadSample(q, numberedWords(3), 2);
    insertWord(q);
    EXPECT_EQ(q.sample.lastIndex, 2);
    EXPECT_EQ(q.form.gloss.text, "w3");
    expectListInStep(q, "last entry");
}

TEST(DeleteWord, MarksStoresAndMovesOn) {
    struct Case {
        const char* name;
        int words, shown;
        WordEntry shownFields;
        WordEntry stored; // what the marked entry holds afterwards
        int index;        // entry on show afterwards
    };
    // Deleting stores the shown fields with the mark appended to the gloss, then moves to the next
    // entry, or back one when the shown entry is the last: 1 goes to 2 and 2 goes to 1. With an
    // empty gloss, the stored gloss is a space plus the mark. Target and transcription are then
    // both stored as single spaces, even though the target held dQg.
    const std::vector<Case> cases = {
        {"a middle word moves on", 3, 1, word("dog", "dQg", "dAg"),
         word("dog" + kMark, "dQg", "dAg"), 2},
        {"the last word moves back", 3, 2, word("dog", "dQg", "dAg"),
         word("dog" + kMark, "dQg", "dAg"), 1},
        {"an empty gloss becomes spaces", 3, 1, word("", "dQg", ""), word(" " + kMark, " ", " "),
         2},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(c.words), c.shown);
        setFields(q, c.shownFields);

        deleteWord(q);

        EXPECT_TRUE(world.messages.shown.empty()) << c.name;
        EXPECT_TRUE(sameFields(q.sample.entries[static_cast<std::size_t>(c.shown)], c.stored))
            << c.name;
        EXPECT_EQ(q.form.gloss.rows[static_cast<std::size_t>(c.shown)], c.stored.gloss) << c.name;
        EXPECT_EQ(q.sample.currentIndex, c.index) << c.name;
    }
}

TEST(DeleteWord, OnTheOnlyWordMarksTheScreenButStoresNothing) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // With only one word there is nowhere to move. The mark appears in the form and the list only,
    // and entries[0] keeps the plain gloss.
    loadSample(q, {word("dog", "dQg", "dAg")}, 0);
    deleteWord(q);
    EXPECT_EQ(q.form.gloss.text, "dog" + kMark);
    EXPECT_EQ(q.form.gloss.rows[0], "dog" + kMark);
    EXPECT_EQ(q.sample.entries[0].gloss, "dog");
}

TEST(DeleteWord, RestoringTouchesNothingButTheGlossField) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // The shown gloss already ends with the mark, so deleteWord restores it. Only the form's gloss
    // loses the mark; the stored entry and the list row keep it, and the shown index stays 1.
    loadSample(
        q, {word("cat", "kQt", "kAt"), word("dog" + kMark, "dQg", "dAg"), word("x", "y", "z")}, 1);
    deleteWord(q);
    EXPECT_EQ(q.form.gloss.text, "dog");
    EXPECT_EQ(q.sample.entries[1].gloss, "dog" + kMark);
    EXPECT_EQ(q.form.gloss.rows[1], "dog" + kMark);
    EXPECT_EQ(q.sample.currentIndex, 1);
}

TEST(MergeWord, JoinsTheWordOnShowWithTheNextAndMarksThatOneDeleted) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q,
               {word("big", "bIg", "bIg"), word("black", "blQk", "bQk", "Problem", "r"),
                word("bird", "bRd", "bEd", "", "r2"), word("end", "End", "End")},
               1);
    // Form edits to the shown word take part in the merge: gloss, transcription and code come from
    // the form, and the target from the loaded word, blQk. The shown word's remark r is kept and
    // the next word's r2 is dropped.
    q.form.gloss.text = "blue";
    q.form.transcription.text = "bu";
    q.form.code.text = "Imitated";

    mergeWordWithNext(q);

    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_TRUE(
        sameFields(q.sample.entries[1], word("blue bird", "blQk bRd", "bu bEd", "Imitated", "r")));
    EXPECT_EQ(q.sample.entries[2].gloss, "bird" + kMark);
    EXPECT_EQ(q.form.gloss.rows[1], "blue bird");
    EXPECT_EQ(q.sample.currentIndex, 1) << "next and previous come back to the merged word";
    EXPECT_EQ(q.form.gloss.text, "blue bird");
}

TEST(MergeWord, CutsEachJoinedTextAtTwentyCharacters) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // "grandmother sweater" is 11 + 1 + 7 = 19 characters and fits whole. "thunderstorms tomorrow"
    // is 13 + 1 + 8 = 22 and is cut to its first 20.
    loadSample(q, {word("grandmother", "grAndmVDR", "gAnmVDR"), word("sweater", "swEtR", "wEtR")},
               0);
    mergeWordWithNext(q);
    EXPECT_EQ(q.sample.entries[0].gloss, "grandmother sweater");
    EXPECT_EQ(q.form.gloss.text, "grandmother sweater");
    EXPECT_EQ(q.form.target.text, "grAndmVDR swEtR");

    FakeWorld longer;
    Quenlith& r = *longer.q;
    loadSample(r, {word("thunderstorms", "TVndRstormz", "TVnRstomz"), word("tomorrow", "t", "t")},
               0);
    mergeWordWithNext(r);
    EXPECT_EQ(r.form.gloss.text, "thunderstorms tomorr");
}

TEST(MergeWord, DoesNothingOnTheLastWordOrBeforeADeletedOne) {
    // At shown 0 the next word is deleted, and shown 1 is the last word; in both cases the sample
    // and the form stay unchanged.
    for (const int shown : {0, 1}) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, {word("black", "blQk", "bQk"), word("bird" + kMark, "bRd", "bEd")}, shown);
        mergeWordWithNext(q);
        EXPECT_EQ(q.sample.entries[0].gloss, "black");
        EXPECT_EQ(q.sample.entries[1].gloss, "bird" + kMark);
        EXPECT_EQ(q.form.gloss.text, shown == 0 ? "black" : "bird" + kMark);
    }
}

TEST(CopyFields, CopiesOneFieldIntoTheOtherAndFocusesIt) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(2), 0);
    setFields(q, word("cat", "kQt", "kAt"));

    // Each copy replaces the other field's text and moves focus to the field copied into, leaving
    // the sample untouched.
    copyTargetToTranscription(q);
    EXPECT_EQ(q.form.transcription.text, "kQt");
    EXPECT_EQ(q.form.focus, Control::Transcription);

    q.form.transcription.text = "tAt";
    copyTranscriptionToTarget(q);
    EXPECT_EQ(q.form.target.text, "tAt");
    EXPECT_EQ(q.form.focus, Control::Target);
    EXPECT_EQ(q.sample.entries[0].target, "t1") << "copying stores nothing";
}

} // namespace
} // namespace quenlith
