/*
 * Checks how keys and focus changes in the entry fields are handled. keyPress returns true when
 * the field should take the key itself, and false when the logic has already acted, by writing a
 * code at the caret, refusing the key, or storing and moving on Enter. keyDown covers arrows,
 * paging, F1, the audio keys and Alt letters, while gotFocus, lostFocus and the row-chosen
 * handlers keep the last-field flag and fill fields. The fake world collects messages, audio
 * commands and pauses, and every case starts from a fresh one.
 */
#include "app/entry/field_keys.h"

#include "support/entry_test_sample.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::activateSpanish;
using testing::FakeWorld;
using testing::kDiacriticTarget;
using testing::kRequired;
using testing::loadSample;
using testing::numberedWords;
using testing::sameFields;
using testing::setFields;
using testing::word;

// The refusal text put on the message line through form.notice, not in a message box.
const std::string kRefused = "You cannot enter this symbol";

// Anything other than Target maps to Transcription, so this helper serves the two phonetic fields
// alone.
ComboBox& fieldOf(Quenlith& q, Control control) {
    return control == Control::Target ? q.form.target : q.form.transcription;
}

// Types each character into a phonetic field as the window would: what the logic returns true
// for, the field takes itself.
void type(Quenlith& q, Control control, const std::string& keys) {
    ComboBox& field = fieldOf(q, control);
    // Each byte goes out as unsigned char so keys above 0x7F are not passed as negative values; on
    // a true result the helper inserts the key at the caret and advances it, as the field's own
    // handling would.
    for (const char key : keys)
        if (keyPress(q, control, static_cast<unsigned char>(key)))
            field.text.insert(static_cast<std::size_t>(field.caret++), 1, key);
}

// Each key is turned into a code, refused with a notice, or passed through. In Target "ap;"
// becomes "Apa", while with Spanish active 'a' stays "a". "V" goes into Transcription but is
// refused in Target. "GX1246759" keeps only "59", counting seven refusals in noticeCount while the
// message list stays empty.
TEST(PhoneticFields, TypedKeysBecomeCodesOrAreRefused) {
    struct Case {
        Control field;
        bool spanish;
        std::string keys;
        std::string text;
        std::size_t refusals;
    };
    const std::vector<Case> cases = {
        {Control::Target, false, "ap;", "Apa", 0},
        {Control::Target, true, "ap;", "apa", 0},
        {Control::Transcription, false, "V", "V", 0},
        {Control::Target, false, "V", "", 1},
        {Control::Target, false, "GX1246759", "59", 7},
        {Control::Transcription, false, "C3\\", "tS\xCE\xD5\x8D\x83I", 0},
        {Control::Target, false, "Y", "A\x83I", 0},
        {Control::Transcription, true, "Y", "a\x83I", 0},
        {Control::Target, false, "\x1B", "", 0}, // Escape types nothing and refuses nothing
        {Control::Transcription, false, "\xF8M", "\xF8", 1},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        if (c.spanish) activateSpanish(q);
        type(q, c.field, c.keys);
        EXPECT_EQ(fieldOf(q, c.field).text, c.text) << c.keys;
        // Said on the message line, with no box to answer: typing goes on.
        EXPECT_TRUE(world.messages.shown.empty()) << c.keys;
        EXPECT_EQ(q.form.noticeCount, static_cast<int>(c.refusals)) << c.keys;
        // notice holds the refusal text once any key was refused and stays empty otherwise.
        EXPECT_EQ(q.form.notice, c.refusals ? kRefused : std::string()) << c.keys;
    }
}

// With "kt" and the caret at 1, 'a' is written as "A" between the letters and the caret moves to
// 2; keyPress returns false so the field does not insert the key too. The control codes of Ctrl+C,
// Backspace, Ctrl+V, Ctrl+X and Ctrl+Z return true, leaving those edits to the field; the text is
// unchanged here because nothing inserts them.
TEST(PhoneticFields, CodesGoInAtTheCaretAndEditingKeysStayTheFields) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.form.target.text = "kt";
    q.form.target.caret = 1;
    EXPECT_FALSE(keyPress(q, Control::Target, 'a'));
    EXPECT_EQ(q.form.target.text, "kAt");
    EXPECT_EQ(q.form.target.caret, 2);
    for (const unsigned char key : {0x03, 0x08, 0x16, 0x18, 0x1A})
        EXPECT_TRUE(keyPress(q, Control::Target, key)) << int(key);
    EXPECT_EQ(q.form.target.text, "kAt");
    EXPECT_TRUE(world.messages.shown.empty());
}

// Enter from any field records that field as lastField and runs nextEntry; on the last entry that
// only checks, so the "kH~t" Target draws the diacritic message and the focus returns to the
// field. From Gloss only the Gloss is stored and its row refreshed to "cat"; from the other fields
// every field is stored as typed, but row 2 keeps "w3".
TEST(EnterKey, StoresAndMovesOnFromEachField) {
    struct Case {
        Control field;
        std::optional<Control> lastField;
        Control focusAfter;
        bool storesAll; // Gloss stores only its own text
    };
    const std::vector<Case> cases = {
        {Control::Gloss, Control::Gloss, Control::Gloss, false},
        {Control::Target, Control::Target, Control::Target, true},
        {Control::Transcription, Control::Transcription, Control::Transcription, true},
        {Control::Code, Control::Code, Control::Code, true},
        {Control::Remark, Control::Remark, Control::Remark, true},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        q.tables.codeTable = {{"I", "Imitated"}};
        loadSample(q, numberedWords(3), 2); // the last entry: next word stores nothing itself
        setFields(q, word("cat", "kH~t", "kAt", "Imitated", "shy"));

        // False: Enter is consumed and the field does nothing more with it.
        EXPECT_FALSE(keyPress(q, c.field, 0x0D));

        EXPECT_EQ(q.flags.lastField, c.lastField);
        EXPECT_EQ(world.messages.texts(), std::vector<std::string>{kDiacriticTarget})
            << "next word checks the entry";
        EXPECT_EQ(q.sample.entries[2].gloss, "cat");
        EXPECT_EQ(q.form.gloss.rows[2], c.storesAll ? "w3" : "cat");
        EXPECT_EQ(q.sample.entries[2].target, c.storesAll ? "kH~t" : "t3")
            << "stored as typed even though the rule then fails";
        EXPECT_EQ(q.sample.entries[2].remark, c.storesAll ? "shy" : "r3");
        EXPECT_EQ(q.form.focus, c.focusAfter);
    }
}

// On a passing first entry, Enter in Gloss stores "cats", refreshes row 0 and shows index 1.
TEST(EnterKey, MovesToTheNextWordWhenTheEntryPasses) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(3), 0);
    q.form.gloss.text = "cats";
    EXPECT_FALSE(keyPress(q, Control::Gloss, 0x0D));
    EXPECT_EQ(q.sample.entries[0].gloss, "cats");
    EXPECT_EQ(q.form.gloss.rows[0], "cats");
    EXPECT_EQ(q.sample.currentIndex, 1);
    EXPECT_TRUE(keyPress(q, Control::Gloss, 'x')) << "other keys are the Gloss field's own";
    EXPECT_TRUE(keyPress(q, Control::Code, 'x'));
    EXPECT_TRUE(keyPress(q, Control::Remark, 'x'));
}

// Digits pass through to the box; Enter runs goToNumber on its text, so "4" shows index 3.
TEST(EnterKey, InTheWordNumberBoxGoesToTheNumber) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(5), 0);
    q.form.wordNumber.text = "4";
    EXPECT_TRUE(keyPress(q, Control::WordNumber, '4'));
    EXPECT_FALSE(keyPress(q, Control::WordNumber, 0x0D));
    EXPECT_EQ(q.sample.currentIndex, 3);
}

// From index 2 of five, Up and Down step one word from every field and record that field as
// lastField. In Gloss, PageUp and PageDown jump to the first and last words and leave lastField
// unset; PageUp in Target moves nothing.
TEST(KeyDown, MovesThroughTheSampleFromTheFields) {
    struct Case {
        Control field;
        int key;
        int index;
        std::optional<Control> lastField;
    };
    const std::vector<Case> cases = {
        {Control::Gloss, vk::PageUp, 0, std::nullopt},
        {Control::Gloss, vk::PageDown, 4, std::nullopt},
        {Control::Target, vk::Up, 1, Control::Target},
        {Control::Target, vk::Down, 3, Control::Target},
        {Control::Transcription, vk::Up, 1, Control::Transcription},
        {Control::Transcription, vk::Down, 3, Control::Transcription},
        // Up and Down step through the words from every field, as the arrow buttons do.
        {Control::Code, vk::Down, 3, Control::Code},
        {Control::Remark, vk::Up, 1, Control::Remark},
        {Control::Gloss, vk::Up, 1, Control::Gloss},
        {Control::Gloss, vk::Down, 3, Control::Gloss},
        {Control::Target, vk::PageUp, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(5), 2);
        keyDown(q, c.field, c.key, 0);
        EXPECT_EQ(q.sample.currentIndex, c.index) << int(c.field) << " key " << c.key;
        EXPECT_EQ(q.flags.lastField, c.lastField) << int(c.field) << " key " << c.key;
    }
}

// Down with Shift in Target on the last entry still records the field: lastField becomes Target in
// place of Remark, the index stays 1 with no next word, and the focus is put on Target.
TEST(KeyDown, DownInTargetOnTheLastEntryKeepsTheFocusThere) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(2), 1);
    q.flags.lastField = Control::Remark;
    keyDown(q, Control::Target, vk::Down, kShift);
    EXPECT_EQ(q.flags.lastField, Control::Target);
    EXPECT_EQ(q.sample.currentIndex, 1);
    EXPECT_EQ(q.form.focus, Control::Target);
}

// F5 sends Play and F6 Stop to the fake audio device from the fields and the main window, whatever
// modifiers are held; from the word number box F5 sends nothing.
TEST(KeyDown, PlayAndStopReachTheAudioDeviceFromFieldsAndWindow) {
    struct Case {
        Control control;
        int key;
        int shift;
        std::vector<std::string> commands;
    };
    const std::vector<Case> cases = {
        {Control::Gloss, vk::F5, 0, {"Play"}},
        {Control::Remark, vk::F5, kShift | kCtrl, {"Play"}},
        {Control::Target, vk::F6, 0, {"Stop"}},
        {Control::MainWindow, vk::F5, 0, {"Play"}},
        {Control::MainWindow, vk::F6, kAlt, {"Stop"}},
        {Control::WordNumber, vk::F5, 0, {}},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        keyDown(q, c.control, c.key, c.shift);
        EXPECT_EQ(world.audio.commands, c.commands) << int(c.control) << " key " << c.key;
    }
}

// F1 from a field appends a word and shows it: with two words, lastIndex and the current index
// both become 2. From the main window it adds nothing. With Gloss empty, F1 first checks the shown
// entry, gives kRequired and the Gloss focus, and adds no word.
TEST(KeyDown, F1AddsAWordFromAnyFieldButNotFromTheWindow) {
    {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(2), 0);
        keyDown(q, Control::Code, vk::F1, 0);
        EXPECT_EQ(q.sample.lastIndex, 2);
        EXPECT_EQ(q.sample.currentIndex, 2);
    }
    {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(2), 0);
        keyDown(q, Control::MainWindow, vk::F1, 0);
        EXPECT_EQ(q.sample.lastIndex, 1);
    }
    {
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(2), 0);
        q.form.gloss.text.clear();
        q.form.focus = Control::Remark;
        keyDown(q, Control::Remark, vk::F1, 0);
        EXPECT_EQ(world.messages.texts(), std::vector<std::string>{kRequired});
        EXPECT_EQ(q.form.focus, Control::Gloss);
        EXPECT_EQ(q.sample.lastIndex, 1);
    }
}

// With the caret at 2 in "nio", Alt with A, E, I, N, O, U or W writes the byte listed in each case
// between "ni" and "o". Alt with Shift or Ctrl as well, Alt with another letter, or the letter
// without Alt, leave the text as it was, and the Gloss field never pauses.
TEST(KeyDown, AltLettersInGlossTypeAccentedLetters) {
    struct Case {
        int key;
        int shift;
        std::string text;
    };
    const std::vector<Case> cases = {
        {'A', kAlt, "ni\xE1o"},
        {'E', kAlt, "ni\xE9o"},
        {'I', kAlt, "ni\xEDo"},
        {'N', kAlt, "ni\xF1o"},
        {'O', kAlt, "ni\xF3o"},
        {'U', kAlt, "ni\xFAo"},
        {'W', kAlt, "ni\xFCo"},
        {'E', kAlt | kShift, "nio"},
        {'E', kAlt | kCtrl, "nio"},
        {'B', kAlt, "nio"},
        {'E', 0, "nio"},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        q.form.focus = Control::Gloss;
        q.form.gloss.text = "nio";
        q.form.gloss.caret = 2;
        keyDown(q, Control::Gloss, c.key, c.shift);
        EXPECT_EQ(q.form.gloss.text, c.text) << char(c.key) << " shift " << c.shift;
        EXPECT_TRUE(world.waiter.waits.empty()) << "the Gloss field does not pause";
    }
}

// In Target and Transcription an Alt key first waits half a second, recorded by the fake waiter,
// then types a vowel code followed by one fixed byte. Alt+A gives "A" in Target as plain 'a' does,
// and "a" with Spanish active; Alt+Semicolon gives "a". Alt+B still waits but types nothing; Alt
// with Shift, or A without Alt, neither waits nor types.
TEST(KeyDown, AltVowelsInPhoneticFieldsWaitThenTypeTheVowelAndAccent) {
    struct Case {
        Control field;
        bool spanish;
        int key;
        int shift;
        std::vector<double> waits;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Control::Target, false, 'A', kAlt, {0.5}, "A\xDB"},
        {Control::Target, true, 'A', kAlt, {0.5}, "a\xDB"},
        {Control::Transcription, false, 'E', kAlt, {0.5}, "e\xDB"},
        {Control::Target, false, 'I', kAlt, {0.5}, "i\xDB"},
        {Control::Target, false, 'O', kAlt, {0.5}, "o\xDB"},
        {Control::Transcription, false, 'U', kAlt, {0.5}, "u\xDB"},
        {Control::Target, false, vk::Semicolon, kAlt, {0.5}, "a\xDB"},
        {Control::Target, false, 'B', kAlt, {0.5}, ""},
        {Control::Target, false, 'A', kAlt | kShift, {}, ""},
        {Control::Target, false, 'A', 0, {}, ""},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        if (c.spanish) activateSpanish(q);
        q.form.focus = c.field;
        keyDown(q, c.field, c.key, c.shift);
        EXPECT_EQ(world.waiter.waits, c.waits) << c.key;
        EXPECT_EQ(fieldOf(q, c.field).text, c.text) << c.key;
        EXPECT_TRUE(world.messages.shown.empty()) << c.key;
    }
}

// Alt+Down in Target still pauses half a second and moves to index 2, but adds no vowel: the form
// shows the stored "t3" as it is.
TEST(KeyDown, AnAltKeyThatAlsoMovesStillPauses) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(3), 1);
    keyDown(q, Control::Target, vk::Down, kAlt);
    EXPECT_EQ(q.sample.currentIndex, 2);
    EXPECT_EQ(world.waiter.waits, std::vector<double>{0.5});
    EXPECT_EQ(q.form.target.text, "t3");
}

// lostFocus records Target, Transcription and Gloss as lastField, gotFocus records Code, and the
// other pairs tried leave the flag alone, which the WordNumber start value reveals. Choosing a
// Remark row sets lastField to Remark and puts the row's text in the field.
TEST(FocusEvents, KeepTrackOfTheLastField) {
    struct Case {
        void (*event)(Quenlith&, Control);
        Control control;
        std::optional<Control> lastField;
    };
    const std::vector<Case> cases = {
        // WordNumber stands for "left as it was": no field sets it.
        {lostFocus, Control::Target, Control::Target},
        {lostFocus, Control::Transcription, Control::Transcription},
        {lostFocus, Control::Gloss, Control::Gloss},
        {gotFocus, Control::Code, Control::Code},
        {lostFocus, Control::Code, Control::WordNumber},
        {lostFocus, Control::Remark, Control::WordNumber},
        {gotFocus, Control::Target, Control::WordNumber},
        {gotFocus, Control::Remark, Control::WordNumber},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        q.flags.lastField = Control::WordNumber;
        c.event(q, c.control);
        EXPECT_EQ(q.flags.lastField, c.lastField) << int(c.control);
    }
    FakeWorld world;
    Quenlith& q = *world.q;
    q.form.remark.rows = {"imitated", "shy"};
    remarkRowChosen(q, 1);
    EXPECT_EQ(q.flags.lastField, Control::Remark);
    EXPECT_EQ(q.form.remark.text, "shy");
}

// On gaining focus, an empty Transcription takes Target's text; a typed one is kept, and two empty
// fields stay empty. The focus is recorded either way.
TEST(FocusEvents, AnEmptyTranscriptionStartsAsACopyOfTheTarget) {
    struct Case {
        std::string target, transcription, expected;
    };
    for (const Case& c :
         std::vector<Case>{{"kQt", "", "kQt"}, {"kQt", "tAt", "tAt"}, {"", "", ""}}) {
        FakeWorld world;
        Quenlith& q = *world.q;
        q.form.target.text = c.target;
        q.form.transcription.text = c.transcription;
        gotFocus(q, Control::Transcription);
        EXPECT_EQ(q.form.focus, Control::Transcription);
        EXPECT_EQ(q.form.transcription.text, c.expected) << c.target << "/" << c.transcription;
    }
}

// A chosen lexicon form replaces the whole Transcription as stored, without the key mapping, puts
// the caret at 0 and clears the selection. A carriage return inside it is not taken as Enter: no
// message, no store, no move. A row index past the list changes nothing.
TEST(TranscriptionList, AChosenLexiconFormGoesInAsStored) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, numberedWords(3), 0);
    // Codes the keyboard would turn into others, or refuse, if they were typed again.
    const std::string form = "\x41~a\xF8;\r";
    q.form.transcription.rows = {"kAt", form};
    q.form.transcription.text = "typed";
    q.form.transcription.caret = 5;
    q.form.transcription.selectionStart = 0;
    q.form.transcription.selectionLength = 5;

    transcriptionRowChosen(q, 1);

    EXPECT_EQ(q.form.transcription.text, form);
    EXPECT_EQ(q.form.transcription.caret, 0);
    EXPECT_EQ(q.form.transcription.selectionLength, 0);
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_EQ(q.sample.currentIndex, 0) << "no character acts as Enter";
    EXPECT_EQ(q.sample.entries[0].transcription, "s1");

    transcriptionRowChosen(q, 7);
    EXPECT_EQ(q.form.transcription.text, form) << "a row that does not exist changes nothing";
}

} // namespace
} // namespace quenlith
