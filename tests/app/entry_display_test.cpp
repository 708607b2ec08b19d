/*
 * Checks the commands that store the word on show and move through the sample: next, previous,
 * top, bottom, go-to-number, the gloss list and the showing of an entry. Each case builds a fresh
 * FakeWorld, loads a sample with loadSample at a starting index, then types into the form, sets
 * the last-field flag and runs one command. Field texts are set after loadSample because it shows
 * its starting entry on the form. The checks then read the stored entries, the gloss list rows,
 * the current index, the form texts, the focus and the messages the fake collected.
 */
#include "app/entry/entry_display.h"

#include "core/file_util.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"

#include <QDir>
#include <functional>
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

// The message expected when Target holds a juncture marker and Transcription lacks one; its lines
// are split by carriage returns and it is compared whole, so its wording must match character for
// character.
const std::string kTargetJuncture =
    "Your Target contains a juncture marker\rand your Transcription does not.\rThey must agree.";

// On the last of three entries nextEntry has no word to move to, so it runs the diacritic check
// alone and stores nothing: "pH~" draws kDiacriticTarget, "pHa" passes silently, and "a b" draws
// no juncture message, though a middle entry with that disagreement is refused.
TEST(NextEntry, OnTheLastEntryOnlyTheDiacriticRuleRuns) {
    struct Case {
        std::string target;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"pH~", {kDiacriticTarget}},
        {"pHa", {}},
        {"a b", {}}, // a juncture disagreement is not looked at: nothing would be stored
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(3), 2);
        // A copy taken before the fields are typed over, so the check after nextEntry can show
        // that nothing was written.
        const WordEntry stored = q.sample.entries[2];
        setFields(q, word("edited", c.target, "s3"));
        q.flags.lastField = Control::Target;

        nextEntry(q);

        EXPECT_EQ(world.messages.texts(), c.messages) << c.target;
        EXPECT_TRUE(sameFields(q.sample.entries[2], stored)) << c.target;
        EXPECT_EQ(q.sample.currentIndex, 2);
        EXPECT_EQ(q.form.gloss.text, "edited") << "the user's text stays on show";
        // The focus returns to the field named by lastField.
        EXPECT_EQ(q.form.focus, Control::Target);
    }
}

// A passing entry at index 1 of five: nextEntry writes the five form fields into entries[1],
// refreshes gloss row 1 to the new Gloss, then shows index 2 with the list selection on row 2 and
// the word number "3", one above the index.
TEST(NextEntry, StoresTheEntryRefreshesItsRowAndShowsTheNext) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(5), 1);
    setFields(q, word("dog", "dQg", "dAg", "Problem", "said twice"));
    // lastField names Code, and after the move the focus returns to it, unlike top and bottom,
    // which leave Code without the focus.
    q.flags.lastField = Control::Code;

    nextEntry(q);

    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_TRUE(
        sameFields(q.sample.entries[1], word("dog", "dQg", "dAg", "Problem", "said twice")));
    EXPECT_EQ(q.form.gloss.rows[1], "dog");
    EXPECT_EQ(q.sample.currentIndex, 2);
    EXPECT_EQ(q.form.gloss.selectedRow, 2);
    EXPECT_EQ(q.form.gloss.text, "w3");
    EXPECT_EQ(q.form.target.text, "t3");
    EXPECT_EQ(q.form.remark.text, "r3");
    EXPECT_EQ(q.form.wordNumber.text, "3");
    EXPECT_EQ(q.form.focus, Control::Code) << "five-way: back to the code field";
}

// A middle entry that breaks a rule stays on the form: the message is shown, entries[1] and gloss
// row 1 keep their old values, and the index stays 1. Diacritic and juncture refusals give the
// focus back to lastField, while a missing Gloss sends it to Gloss. With exiting set, the
// required-Gloss rule is skipped: the entry is stored with an empty Gloss, no message shows and
// the sample moves on to index 2.
TEST(NextEntry, ARefusedEntryStaysOnShowUnstored) {
    struct Case {
        const char* name;
        WordEntry shown;
        bool exiting;
        std::string message;
        Control focus;
    };
    const std::vector<Case> cases = {
        {"diacritics", word("dog", "pH~", "p"), false, kDiacriticTarget, Control::Transcription},
        {"juncture", word("dog", "a b", "ab"), false, kTargetJuncture, Control::Transcription},
        {"required", word("dog", "", "dAg"), false, kRequired, Control::Gloss},
        {"required while exiting", word("dog", "", "dAg"), true, "", Control::Transcription},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(5), 1);
        const WordEntry stored = q.sample.entries[1];
        setFields(q, c.shown);
        // exiting is the only difference between the last two cases.
        q.sample.exiting = c.exiting;
        q.flags.lastField = Control::Transcription;

        nextEntry(q);

        if (c.message.empty()) {
            EXPECT_TRUE(world.messages.shown.empty()) << c.name;
            EXPECT_TRUE(sameFields(q.sample.entries[1], c.shown)) << c.name;
            EXPECT_EQ(q.sample.currentIndex, 2) << c.name;
        } else {
            EXPECT_EQ(world.messages.texts(), std::vector<std::string>{c.message}) << c.name;
            EXPECT_TRUE(sameFields(q.sample.entries[1], stored)) << c.name;
            EXPECT_EQ(q.form.gloss.rows[1], "w2") << c.name;
            EXPECT_EQ(q.sample.currentIndex, 1) << c.name;
            EXPECT_EQ(q.form.target.text, c.shown.target) << c.name;
        }
        EXPECT_EQ(q.form.focus, c.focus) << c.name;
    }
}

// On index 0 previousEntry still checks the entry: an empty Gloss gives kRequired and the Gloss
// focus. A passing entry is neither stored nor moved from, and the focus goes to lastField.
TEST(PreviousEntry, OnTheFirstEntryChecksButNeitherStoresNorMoves) {
    {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(3), 0);
        q.form.gloss.text.clear();
        q.flags.lastField = Control::Target;
        previousEntry(q);
        EXPECT_EQ(world.messages.texts(), std::vector<std::string>{kRequired});
        EXPECT_EQ(q.form.focus, Control::Gloss);
    }
    {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(3), 0);
        q.form.target.text = "kAt";
        q.flags.lastField = Control::Target;
        previousEntry(q);
        EXPECT_TRUE(world.messages.shown.empty());
        EXPECT_EQ(q.sample.entries[0].target, "t1") << "nothing is stored on the first entry";
        EXPECT_EQ(q.sample.currentIndex, 0);
        EXPECT_EQ(q.form.focus, Control::Target);
    }
}

// The same Target "pH~" is refused by nextEntry yet accepted by previousEntry, which stores it
// into entries[1] and shows index 0 without adding a second message.
TEST(PreviousEntry, AcceptsTheDiacriticPairThatNextRefuses) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(3), 1);
    q.form.target.text = "pH~";

    nextEntry(q);
    EXPECT_EQ(world.messages.texts(), std::vector<std::string>{kDiacriticTarget});
    EXPECT_EQ(q.sample.currentIndex, 1);

    previousEntry(q);
    // Still one message: the one nextEntry gave.
    EXPECT_EQ(world.messages.shown.size(), 1u);
    EXPECT_EQ(q.sample.entries[1].target, "pH~");
    EXPECT_EQ(q.form.gloss.rows[1], "w2");
    EXPECT_EQ(q.sample.currentIndex, 0);
    EXPECT_EQ(q.form.target.text, "t1");
}

// With a single entry both commands return before storing or showing anything: entries[0] keeps
// "t1", the typed "kAt" stays, and the focus stays at Control::None.
TEST(TopAndBottom, DoNothingInASampleOfOneEntry) {
    for (auto* command : {&topOfList, &bottomOfList}) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(1), 0);
        q.form.target.text = "kAt";
        q.flags.lastField = Control::Target;
        command(q);
        EXPECT_EQ(q.sample.entries[0].target, "t1");
        EXPECT_EQ(q.form.target.text, "kAt");
        EXPECT_EQ(q.form.focus, Control::None);
    }
}

// Top and bottom write the shown entry back whole, even when it breaks the required, diacritic and
// juncture rules, show no message and leave its gloss row unrefreshed. From index 2 of five, top
// shows 0 and bottom shows 4. The focus returns to lastField only when it names Transcription or
// Gloss; Code and Remark leave it at None.
TEST(TopAndBottom, StoreTheShownEntryWithoutAnyCheck) {
    struct Case {
        void (*command)(Quenlith&);
        std::optional<Control> lastField;
        int index;
        Control focus;
    };
    const std::vector<Case> cases = {
        {&topOfList, Control::Transcription, 0, Control::Transcription},
        {&bottomOfList, Control::Gloss, 4, Control::Gloss},
        // three-way: the code field is not given the focus
        {&topOfList, Control::Code, 0, Control::None},
        {&bottomOfList, Control::Remark, 4, Control::None},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(5), 2);
        // Fails every rule of the entry.
        const WordEntry shown = word("", "pH~ a", "pH", "c", "r");
        setFields(q, shown);
        q.flags.lastField = c.lastField;

        c.command(q);

        EXPECT_TRUE(world.messages.shown.empty());
        EXPECT_TRUE(sameFields(q.sample.entries[2], shown));
        EXPECT_EQ(q.form.gloss.rows[2], "w3") << "top and bottom refresh no row";
        EXPECT_EQ(q.sample.currentIndex, c.index);
        EXPECT_EQ(q.form.gloss.selectedRow, c.index);
        // The form shows the new entry's Gloss, numbered one above its index.
        EXPECT_EQ(q.form.gloss.text, "w" + std::to_string(c.index + 1));
        EXPECT_EQ(q.form.focus, c.focus);
    }
}

// The typed word number is one-based and clamped into the sample: of 25 words, "0" and "-3" show
// the first and "999", or a number too long for an int, the last, rewriting the box to "1" or
// "25". A fraction is cut down, so "2.7" shows index 1 with the box reading "2", and "0.5" is cut
// to 0 and then raised to 1. Spaces around a number are accepted and kept. Empty text, letters or
// trailing letters leave entry 9 on show, as does "10", the word already shown.
TEST(GoToNumber, ShowsTheWordAskedForWithinTheSample) {
    struct Case {
        std::string typed;
        int index; // -1: the entry on show stays
        std::string box;
    };
    const std::vector<Case> cases = {
        {"7", 6, "7"},
        {"1", 0, "1"},
        {"25", 24, "25"},
        {"0", 0, "1"},
        {"-3", 0, "1"},
        {"999", 24, "25"},
        {"2.7", 1, "2"},
        {"0.5", 0, "1"},
        {" 5 ", 4, " 5 "},
        {"", -1, ""},
        {"abc", -1, "abc"},
        {"3x", -1, "3x"},
        {"10", -1, "10"}, // the word on show: nothing re-shown, the typing stays
        {"99999999999999999999", 24, "25"},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(25), 9);
        q.form.target.text = "kAt";
        q.form.play.visible = true;
        q.flags.lastField = Control::Target;
        q.form.wordNumber.text = c.typed;

        goToNumber(q);

        // An index of -1 in the case table means the starting index 9 stays.
        const int shown = c.index < 0 ? 9 : c.index;
        EXPECT_EQ(q.sample.currentIndex, shown) << c.typed;
        EXPECT_EQ(q.form.wordNumber.text, c.box) << c.typed;
        EXPECT_EQ(q.form.focus, Control::Target) << c.typed;
        // Another word stores the typed Target of the word left; the same word, or none,
        // keeps it on show.
        const bool moved = c.index >= 0 && c.index != 9;
        EXPECT_EQ(q.sample.entries[9].target, moved ? "kAt" : "t10") << c.typed;
        // The list selection follows only a real move; otherwise it stays on row 9.
        EXPECT_EQ(q.form.gloss.selectedRow, moved ? shown : 9) << c.typed;
        if (moved) {
            EXPECT_EQ(q.form.gloss.text, "w" + std::to_string(shown + 1)) << c.typed;
            EXPECT_EQ(q.form.target.text, "t" + std::to_string(shown + 1)) << c.typed;
            EXPECT_EQ(q.form.remark.text, "r" + std::to_string(shown + 1)) << c.typed;
        } else {
            EXPECT_EQ(q.form.target.text, "kAt") << c.typed;
        }
    }
}

// wordNumberClicked empties the box, and goToNumber on the empty box leaves index 1 on show.
TEST(GoToNumber, AClickEmptiesTheBox) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(3), 1);
    wordNumberClicked(q);
    EXPECT_EQ(q.form.wordNumber.text, "");
    goToNumber(q);
    EXPECT_EQ(q.sample.currentIndex, 1);
}

// When an entry is shown, Transcription's list is filled from the first lexicon row, up to
// lexiconLastRow, whose gloss equals the entry's Gloss exactly, with empty forms skipped. "cat"
// matches row 1 rather than row 0's "Cat" or the later row 2, and its forms give three items;
// "Cat" then matches row 0, giving one.
TEST(ShowEntry, OffersTheFormsOfTheFirstLexiconRowOfTheSameGloss) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.tables.lexicon.rows[0].gloss = "Cat";
    q.tables.lexicon.rows[0].forms[0] = "kQt";
    q.tables.lexicon.rows[1].gloss = "cat";
    q.tables.lexicon.rows[1].forms = {"kAt", "", "kQt", "", "", "", "", "", "", "gAt"};
    q.tables.lexicon.rows[2].gloss = "cat";
    q.tables.lexicon.rows[2].forms[0] = "second row";
    q.tables.lexicon.rows[3].gloss = "dog"; // beyond the last row read
    q.tables.lexicon.rows[3].forms[0] = "dQg";
    q.tables.lexicon.lexiconLastRow = 2;
    loadSample(q, {word("dog", "dQg", "dAg"), word("cat", "kQt", "tAt"), word("Cat", "", "")}, 0);

    // The first word, "dog", matches only row 3, which lies past lexiconLastRow, so the list
    // starts empty.
    EXPECT_TRUE(q.form.transcription.rows.empty());
    nextEntry(q);
    EXPECT_EQ(q.form.transcription.rows, (std::vector<std::string>{"kAt", "kQt", "gAt"}));
    EXPECT_EQ(q.form.transcription.text, "tAt") << "the forms are offered, not entered";

    q.form.wordNumber.text = "3";
    goToNumber(q);
    EXPECT_EQ(q.form.transcription.rows, (std::vector<std::string>{"kQt"}));
}

// Play and Hide show for a word whose clip exists: a file named from the sample's base name, a
// space, the Gloss and ".wav", in the sample's folder, so "data/kim.qen" with "cat" looks for
// "data/kim cat.wav". A clip for another gloss does not count, and a Gloss with a slash does not
// lead into a subfolder. An untitled sample has no clip, but with the review control visible Play
// still shows while Hide stays hidden.
TEST(ShowEntry, PlayAndHideShowWhenTheWordHasAClip) {
    struct Case {
        const char* name;
        const char* sample; // relative to the test folder; empty: untitled
        const char* gloss;
        const char* clip; // file written beside it; empty: none
        bool audioOpen;
        bool play, hideTranscription;
    };
    const std::vector<Case> cases = {
        {"clip present", "data/kim.qen", "cat", "data/kim cat.wav", false, true, true},
        {"clip present, audio open", "data/kim.qen", "cat", "data/kim cat.wav", true, true, true},
        {"another word's clip", "data/kim.qen", "dog", "data/kim cat.wav", false, false, false},
        {"no clip", "data/kim.qen", "cat", "", false, false, false},
        {"untitled", "", "cat", "", false, false, false},
        {"untitled, audio open", "", "cat", "", true, true, false},
        {"a gloss leading into a folder", "data/kim.qen", "a/b", "data/kim a/b.wav", false, false,
         false},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        // world.write makes the clip file in the test folder; an empty clip path leaves none.
        if (*c.clip) world.write(c.clip, "RIFF");
        if (*c.sample) q.sample.samplePath = world.path(c.sample);
        q.form.review.visible = c.audioOpen;
        q.form.play.visible = true; // left from the entry shown before
        q.form.hideTranscription.visible = true;
        loadSample(q, {word(c.gloss, "kQt", "kAt")}, 0);
        EXPECT_EQ(q.form.play.visible, c.play) << c.name;
        EXPECT_EQ(q.form.hideTranscription.visible, c.hideTranscription) << c.name;
    }
}

// A directory at the clip's path is not taken as a clip, so Play stays hidden.
TEST(ShowEntry, AFolderNamedLikeAClipIsNoClip) {
    FakeWorld world;
    Quenlith& q = *world.q;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(world.path("data/kim cat.wav"))));
    q.sample.samplePath = world.path("data/kim.qen");
    loadSample(q, {word("cat", "kQt", "kAt")}, 0);
    EXPECT_FALSE(q.form.play.visible);
}

// A gloss list row changes only when a command refreshes it. bottomOfList stores Gloss "cats" into
// entry 0 and topOfList comes back, but row 0 still reads "w1" until nextEntry writes it. At index
// 1, glossDropDown stores only the Gloss and refreshes row 1, and on an emptied Gloss it puts the
// stored "dogs" back into the field.
TEST(GlossList, ARowLagsBehindTheGlossFieldUntilRefreshed) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(4), 0);

    q.form.gloss.text = "cats";
    bottomOfList(q);
    topOfList(q);
    EXPECT_EQ(q.form.gloss.rows[0], "w1") << "top and bottom do not refresh the row";
    q.form.gloss.text = "cats";
    nextEntry(q);
    EXPECT_EQ(q.form.gloss.rows[0], "cats");

    q.form.gloss.text = "dogs";
    q.form.target.text = "dQgz";
    glossDropDown(q);
    EXPECT_EQ(q.form.gloss.rows[1], "dogs");
    EXPECT_EQ(q.sample.entries[1].gloss, "dogs");
    EXPECT_EQ(q.sample.entries[1].target, "t2") << "only the gloss is stored";

    q.form.gloss.text.clear();
    glossDropDown(q);
    EXPECT_EQ(q.form.gloss.text, "dogs") << "an emptied Gloss comes back";
    EXPECT_EQ(q.form.gloss.rows[1], "dogs");
    EXPECT_EQ(q.sample.entries[1].gloss, "dogs");
}

// Choosing row 3 stores the shown Target, Transcription, Code and Remark into entries[0] without
// rule checks or a message, yet keeps the stored Gloss "w1" although the field was empty, then
// shows entry 3 numbered "4".
TEST(GlossList, PickingAnotherRowStoresAllButTheGlossWithoutChecks) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(5), 0);
    setFields(q, word("", "pH~", "a b", "Problem", "noisy"));

    glossRowChosen(q, 3);

    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_TRUE(sameFields(q.sample.entries[0], word("w1", "pH~", "a b", "Problem", "noisy")));
    EXPECT_EQ(q.sample.currentIndex, 3);
    EXPECT_EQ(q.form.gloss.text, "w4");
    EXPECT_EQ(q.form.wordNumber.text, "4");
}

// With lastIndex -1 the sample holds no words; every command, including go-to-number and a chosen
// row, must leave the count, index 0, the empty gloss list and the typed fields alone and show no
// message.
TEST(Navigation, ASampleWithoutWordsHasNothingToMoveTo) {
    const std::vector<std::pair<const char*, std::function<void(Quenlith&)>>> commands = {
        {"next", nextEntry},
        {"previous", previousEntry},
        {"top", topOfList},
        {"bottom", bottomOfList},
        {"go to 3",
         [](Quenlith& q) {
             q.form.wordNumber.text = "3";
             goToNumber(q);
         }},
        {"row chosen", [](Quenlith& q) { glossRowChosen(q, 0); }},
    };
    for (const auto& [name, command] : commands) {
        FakeWorld world;
        Quenlith& q = *world.q;
        // A last index of -1 marks the sample empty; showEntry is called with it before the fields
        // are typed.
        q.sample.lastIndex = -1;
        showEntry(q, -1);
        setFields(q, word("cat", "kQt", "kAt"));
        q.flags.lastField = Control::Gloss;

        command(q);

        EXPECT_EQ(q.sample.lastIndex, -1) << name;
        EXPECT_EQ(q.sample.currentIndex, 0) << name;
        EXPECT_TRUE(q.form.gloss.rows.empty()) << name;
        EXPECT_TRUE(world.messages.shown.empty()) << name;
        EXPECT_EQ(q.form.gloss.text, "cat") << name << ": the typed word stays on show";
    }
}

} // namespace
} // namespace quenlith
