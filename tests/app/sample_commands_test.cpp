/*
 * Tests the sample file commands (Open, Save, Save As, New, word list, targets file, recent files,
 * demo, opening at start and closing) against a FakeWorld whose fake dialogs, message boxes,
 * waiter, audio and windows record requests and hand out queued answers. SampleWorld builds a
 * known KT folder, code table, dictionary and date, and its helpers put words into the sample or
 * make a titled sample with one unsaved change. Each test queues dialog paths and message answers,
 * runs commands, then checks file bytes on disk, sample indices and entries, form captions and
 * rows, and the messages shown. Failure cases check that the sample, its path and its caption stay
 * as they were.
 */
#include "app/sample/sample_commands.h"

#include "app/entry/entry_display.h"
#include "app/entry/field_keys.h"
#include "app/settings/preferences.h"
#include "app/startup/startup.h"
#include "core/file_util.h"
#include "support/fake_platform.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

#include <sys/stat.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// The exact text of the unsaved-work question; questions() counts only boxes with this text, so
// failure and rule messages are not counted as questions.
const std::string kSaveQuestion = "Save your file?";

// Reads a file from the QUENLITH_TEST_DATA folder; a missing fixture yields an empty string, so it
// shows up later as a content mismatch rather than as an error here.
std::string fixture(const std::string& name) {
    return readWholeFile(std::string(QUENLITH_TEST_DATA) + "/" + name).value_or("");
}

// KT's folder with data.loc (KT's data folder is data/) and the code list; an English
// dictionary active; a new, untitled sample dated 5/2/2002.
struct SampleWorld {
    // The gloss list starts with one empty row, the list an untitled sample shows, and data/ is
    // created so that writes and save dialogs aimed there find a folder.
    SampleWorld() {
        world.useKtFolder();
        q.config.settingsFile = world.os.settingsPath;
        q.config.dictionaryFile = q.config.ktFolder + "USAEngli.qnd";
        q.tables.codeTable = {{"P", "Problem"}, {"I", "Imitated"}};
        q.sample.dateLine = "Date of Sample: 5/2/2002";
        q.form.gloss.rows = {""};
        QDir().mkpath(QString::fromStdString(world.path("data")));
    }

    // Puts `words` in the sample with entry 0 on show; saved words count as unchanged.
    void putWords(const std::vector<WordEntry>& words, bool saved = true) {
        // lastIndex is the index of the last word: two words give 1, and an empty vector gives -1,
        // the value an empty sample has.
        q.sample.lastIndex = static_cast<int>(words.size()) - 1;
        q.form.gloss.rows.clear();
        for (std::size_t i = 0; i < words.size(); ++i) {
            q.sample.entries[i] = words[i];
            if (saved) q.sample.entries[i].snapshot = words[i].joined();
            q.form.gloss.rows.push_back(words[i].gloss);
        }
        // currentIndex is set before showEntry so the sample and the form boxes agree that entry 0
        // is on show.
        q.sample.currentIndex = 0;
        showEntry(q, 0);
    }

    // A saved, titled sample of two words whose second word then got a new remark.
    std::string titledChangedSample() {
        // The fixture is written as the sample's file. Whether a later save happened can then be
        // seen by searching that file for "barked", which only the unsaved remark of word 2 holds.
        const std::string path = world.write("data/old.qen", fixture("sample_worked_example.qen"));
        q.sample.samplePath = path;
        q.sample.sampleTitle = "old";
        putWords({{"cat", "kat", "tat", "Problem", "said twice", ""},
                  {"dog", "dog", "dOg", "", "", ""}});
        q.sample.entries[1].remark = "barked";
        return path;
    }

    // Counts only save questions; open failures or rule messages shown in the same run are left
    // out of the count.
    int questions() const {
        int count = 0;
        for (const auto& box : world.messages.shown)
            count += box.text == kSaveQuestion;
        return count;
    }

    FakeWorld world;
    Quenlith& q = *world.q;
};

// Open from a seven-word sample: checks the dialog request, the folders before and after, and that
// the window then shows word 1 of the fixture's two words.
TEST(SampleOpen, WorkedExampleFillsTheWindow) {
    SampleWorld w;
    const std::string path = w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
    // Word 6 of a longer sample is on show when Open runs.
    std::vector<WordEntry> words(7, WordEntry{"w", "w", "w", "", "", ""});
    // Seven words with word 6 on show, more than the two-word file holds, so the test can check
    // that Open empties the slots past the new sample and goes back to word 1.
    w.putWords(words);
    w.q.sample.currentIndex = 5;
    showEntry(w.q, 5);
    // The current folder starts elsewhere so the test can tell the folder Open started in, kept in
    // openStartDir, from the chosen file's folder it moves to.
    w.world.os.current = w.world.path("elsewhere/");
    w.world.dialogs.openAnswers.push_back(path);

    openSampleCommand(w.q);

    ASSERT_EQ(w.world.dialogs.openRequests.size(), 1u);
    const FileDialogRequest& dialog = w.world.dialogs.openRequests[0];
    EXPECT_EQ(dialog.title, "Select a QUEN data file");
    EXPECT_EQ(dialog.filter, "QUEN Files (*.qen)|*.qen");
    EXPECT_EQ(dialog.initialFolder, w.world.path("data/")) << "KT's data folder from data.loc";
    EXPECT_TRUE(w.world.messages.shown.empty());

    const SampleDocument& s = w.q.sample;
    EXPECT_EQ(s.openStartDir, w.world.path("elsewhere/"));
    EXPECT_EQ(w.world.os.current, w.world.path("data/")) << "the chosen file's folder";
    EXPECT_EQ(s.samplePath, path);
    EXPECT_EQ(s.sampleTitle, "kim");
    EXPECT_EQ(w.q.form.caption, "Quenlith:  kim");
    EXPECT_EQ(s.lastIndex, 1);
    EXPECT_EQ(s.currentIndex, 0);
    EXPECT_EQ(s.entries[0].code, "Problem");
    EXPECT_TRUE(s.entries[5].gloss.empty()) << "slots past the sample are emptied";
    EXPECT_EQ(w.q.form.gloss.rows, (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(w.q.form.gloss.text, "cat");
    EXPECT_EQ(w.q.form.transcription.text, "tat");
    EXPECT_EQ(w.q.form.code.text, "Problem");
    EXPECT_EQ(w.q.form.remark.text, "said twice");
    EXPECT_EQ(w.q.form.wordNumber.text, "1");
    // The count reads "of N" with N the number of words: lastIndex 1 plus one gives "of 2".
    EXPECT_EQ(w.q.form.wordCount.caption, "of 2");
    EXPECT_EQ(w.q.form.wordListName.caption, "none");
    EXPECT_TRUE(w.q.form.wordListName.visible);
    EXPECT_TRUE(w.q.form.wordListHeading.visible);
    // change stays 0 after checkForChanges: a freshly opened sample counts as saved.
    w.q.sample.checkForChanges();
    EXPECT_EQ(w.q.sample.change, 0);
}

// Open asks whenever the sample holds unsaved work, whether it has a file yet or not.
// File names from older archives are often Latin-1, not UTF-8: the file opens by its bytes and
// the caption shows them as the characters they were (caf\xE9 is café), not without them.
// Letters Windows-1252 lacks show as they are: the title is the system's, not the sample's.
TEST(SampleOpen, NamesThatAreNotUtf8OpenAndShowReadably) {
    // Each pair holds the file name's bytes and the title bytes the caption must show; only in the
    // first pair does the expected title differ from the name.
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xE9", "caf\xC3\xA9"},                           // Latin-1
        {"ni\xC3\xB1o", "ni\xC3\xB1o"},                        // UTF-8
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\xB3" "d\xC5\xBA"}, // Łódź
    };
    for (const auto& [name, title] : cases) {
        SampleWorld w;
        const std::string path =
            w.world.write("data/" + name + ".qen", fixture("sample_worked_example.qen"));
        w.world.dialogs.openAnswers.push_back(path);
        openSampleCommand(w.q);
        // The streamed text is evaluated only when the expect fails, that is when some box was
        // shown, so front() never runs on an empty list.
        EXPECT_TRUE(w.world.messages.shown.empty()) << w.world.messages.texts().front();
        EXPECT_EQ(w.q.sample.samplePath, path);
        EXPECT_EQ(w.q.form.caption, "Quenlith:  " + title);
        EXPECT_EQ(w.q.sample.lastIndex, 1);
    }
}

TEST(SampleOpen, AsksToSaveAChangedSample) {
    struct Case {
        const char* what;
        bool titled;
        MessageAnswer answer;
        int questions;
        bool saved;
    };
    // No file answer is queued, so each Open's dialog is cancelled after the question. Only Yes on
    // a titled sample writes to the existing file, which then holds "barked".
    const std::vector<Case> cases = {
        {"titled, Yes", true, MessageAnswer::Yes, 1, true},
        {"titled, No", true, MessageAnswer::No, 1, false},
        {"untitled, No", false, MessageAnswer::No, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleWorld w;
        const std::string path = w.titledChangedSample();
        // Clearing the path makes the sample untitled while its change stays.
        if (!c.titled) w.q.sample.samplePath.clear();
        w.world.messages.answers.push_back(c.answer);
        openSampleCommand(w.q); // the dialog is cancelled
        EXPECT_EQ(w.questions(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(w.world.messages.shown[0].caption, "Quenlith");
            EXPECT_EQ(w.world.messages.shown[0].icon, MessageIcon::Question);
        }
        // "barked" is in the file only when a Yes answer saved the titled sample to it.
        EXPECT_EQ(w.world.read(path).find("barked") != std::string::npos, c.saved);
        EXPECT_EQ(w.world.dialogs.openRequests.size(), 1u) << "the command goes on";
        EXPECT_EQ(w.q.sample.entries[1].remark, "barked") << "cancel leaves the sample";
    }
}

// Typing not yet stored with Enter or by moving is work too: Open stores it and asks.
TEST(SampleOpen, UnstoredTypingIsStoredAndOffered) {
    for (const bool titled : {true, false}) {
        SCOPED_TRACE(titled ? "titled" : "untitled");
        SampleWorld w;
        w.titledChangedSample();
        if (!titled) w.q.sample.samplePath.clear();
        // Clearing the stored remark brings the entries back to the saved file, so the only
        // unsaved work left is the text typed into the Remark box.
        w.q.sample.entries[1].remark.clear(); // back to saved
        w.q.form.remark.text = "typed, never stored";
        w.world.messages.answers = {MessageAnswer::No};
        openSampleCommand(w.q);
        EXPECT_EQ(w.questions(), 1);
        // Entry 0 is the word on show, so this shows that Open stored the box text before asking.
        EXPECT_EQ(w.q.sample.entries[0].remark, "typed, never stored");
    }
}

// A file that cannot be opened is reported with its name (and line); the sample on show and
// its file name stay, and the program stays open.
TEST(SampleOpen, FailuresLeaveTheSampleAsItWas) {
    std::string tooMany = fixture("sample_worked_example.qen");
    for (int i = 0; i < 401; ++i)
        tooMany += "w,w,w,\r\n";
    struct Case {
        const char* what;
        std::string name, bytes;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"no such file", "data/gone.qen", "", {"gone.qen"}},
        {"seven lines",
         "data/short.qen",
         "1\r\n1\r\nd\r\nw\r\nQuenlith\r\nP\r\nir\r\n",
         {"short.qen", "line 8"}},
        {"402 words", "data/long.qen", tooMany, {"long.qen", "line 410", "401"}},
        {"not a sample's name", "data/notes.txt", "", {"notes.txt", ".qen"}},
        // Refused at once: a pipe would freeze the window, an endless file fill the memory.
        {"a pipe", "data/pipe.qen", "", {"pipe.qen", "it is a pipe (FIFO), not a file"}},
        {"a folder", "data/folder.qen", "", {"folder.qen", "it is a folder, not a file"}},
        {"more than a sample holds",
         "data/huge.qen",
         std::string((1u << 20) + 1, 'w'),
         {"huge.qen", "larger than 1 MB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleWorld w;
        const std::string path = w.titledChangedSample();
        // No lets Open go on without saving, so the question is shown[0] and the failure shown[1];
        // the unsaved remark must then survive the failed read.
        w.world.messages.answers.push_back(MessageAnswer::No);
        if (!c.bytes.empty()) w.world.write(c.name, c.bytes);
        // These two cases write no bytes; a FIFO or a folder is made at the name, so Open meets it
        // instead of a regular file.
        if (c.what == std::string("a pipe")) {
            ASSERT_EQ(::mkfifo(w.world.path(c.name).c_str(), 0600), 0);
        }
        if (c.what == std::string("a folder")) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(w.world.path(c.name))));
        }
        w.world.dialogs.openAnswers.push_back(w.world.path(c.name));

        openSampleCommand(w.q);

        ASSERT_EQ(w.world.messages.shown.size(), 2u);
        const std::string& text = w.world.messages.shown[1].text;
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << text;
        EXPECT_EQ(w.q.sample.samplePath, path);
        EXPECT_EQ(w.q.sample.lastIndex, 1);
        EXPECT_EQ(w.q.sample.entries[1].remark, "barked");
        EXPECT_EQ(w.q.form.gloss.rows, (std::vector<std::string>{"cat", "dog"}));
        EXPECT_EQ(w.world.windows.closeRequests, 0);
    }
}

TEST(SampleOpen, OlderNotationAndEmptySamples) {
    SampleWorld w;
    w.world.dialogs.openAnswers.push_back(
        w.world.write("data/OLD.QEN", fixture("old_notation.qen")));
    openSampleCommand(w.q);
    ASSERT_EQ(w.q.sample.lastIndex, 2);
    EXPECT_EQ(w.q.sample.entries[0].gloss, "ni\xF1o");
    EXPECT_EQ(w.q.sample.entries[0].target, "ni\xF8o");
    // The title is the file name without its extension, kept in its upper case.
    EXPECT_EQ(w.q.form.caption, "Quenlith:  OLD");
    EXPECT_EQ(w.q.form.wordListName.caption, "C:\\KT\\LIST1.WDL");

    // Eight header lines and no word line. The sample becomes empty (lastIndex -1), currentIndex
    // stays 0, and the gloss list, the gloss box and the count "of 0" follow.
    const std::string headerOnly = "1\r\n1\r\nd\r\nWord List: none\r\nQuenlith\r\n\r\nir\r\n\r\n";
    w.world.dialogs.openAnswers.push_back(w.world.write("data/none.qen", headerOnly));
    openSampleCommand(w.q);
    EXPECT_EQ(w.q.sample.lastIndex, -1);
    EXPECT_EQ(w.q.sample.currentIndex, 0);
    EXPECT_EQ(w.q.form.wordCount.caption, "of 0");
    EXPECT_TRUE(w.q.form.gloss.rows.empty());
    EXPECT_TRUE(w.q.form.gloss.text.empty());
}

TEST(SampleOpen, CommandLineSampleAtStart) {
    SampleWorld w;
    const std::string path = w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
    // Opening at start reads the given path directly, with no file dialog.
    openSampleAtStart(w.q, path);
    EXPECT_TRUE(w.world.dialogs.openRequests.empty());
    EXPECT_EQ(w.q.form.caption, "Quenlith:  kim.qen") << "the extension stays at start";
    EXPECT_EQ(w.q.sample.samplePath, path);
    EXPECT_EQ(w.q.sample.lastIndex, 1);

    SampleWorld failed;
    openSampleAtStart(failed.q, failed.world.path("data/missing.qen"));
    ASSERT_EQ(failed.world.messages.shown.size(), 1u);
    EXPECT_NE(failed.world.messages.shown[0].text.find("missing.qen"), std::string::npos);
    EXPECT_TRUE(failed.q.sample.samplePath.empty()) << "Save must not write over that file";
}

// Save on an untitled sample: the dialog asks for a name, and the file written must equal the
// worked-example fixture byte for byte.
TEST(SampleSave, WorkedExampleByteExact) {
    SampleWorld w;
    // saved is false, so both words count as unsaved; the later change of 0 shows that Save marked
    // them saved.
    w.putWords({{"cat", "kat", "tat", "Problem", "said twice", ""}, {"dog", "dog", "", "", "", ""}},
               false);
    // The user finishes word 2 in the boxes; Save stores it.
    w.q.sample.currentIndex = 1;
    showEntry(w.q, 1);
    // Typed into the Transcription box only; Save must store it into entry 1 before writing, or
    // the file would not match the fixture.
    w.q.form.transcription.text = "dOg";
    const std::string path = w.world.path("data/kim.qen");
    w.world.dialogs.saveAnswers.push_back(path);

    saveCommand(w.q);

    ASSERT_EQ(w.world.dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(w.world.dialogs.saveRequests[0].title, "Enter a QUEN filename");
    EXPECT_EQ(w.world.dialogs.saveRequests[0].filter, "QUEN Files (*.qen)|*.qen");
    EXPECT_EQ(w.world.dialogs.saveRequests[0].initialFolder, w.world.path("data/"));
    EXPECT_EQ(w.world.read(path), fixture("sample_worked_example.qen"));
    EXPECT_EQ(w.q.sample.samplePath, path);
    EXPECT_EQ(w.q.form.caption, "Quenlith:  kim");
    // The fake waiter records each wait; this Save makes a single wait of 0.5 and clears busy
    // afterwards.
    EXPECT_EQ(w.world.waiter.waits, std::vector<double>{0.5});
    EXPECT_FALSE(w.q.form.busy);
    // Across these tests flagLine1 holds one character per word: two words give "11", three "111",
    // one "1".
    EXPECT_EQ(w.q.sample.flagLine1, "11");
    w.q.sample.checkForChanges();
    EXPECT_EQ(w.q.sample.change, 0);
    EXPECT_TRUE(w.world.messages.shown.empty());

    // A second Save writes to the same file without asking.
    w.q.form.remark.text = "growled";
    saveCommand(w.q);
    EXPECT_EQ(w.world.dialogs.saveRequests.size(), 1u);
    EXPECT_NE(w.world.read(path).find("dog,dog,dOg,growled\r\n"), std::string::npos);
}

TEST(SampleSave, LeftOutWordsAreReadBack) {
    SampleWorld w;
    w.putWords({{"cat", "kat", "tat", "Problem", "", ""},
                {"dog", "dog", "dOg", "Imitated", "", ""},
                {"pig", "pIg", "", "Problem", "", ""},
                {"hen\xD7", "hEn", "hEn", "", "", ""},
                {"cow", "kaU", "taU", "x", "", ""}});
    // Yes answers the list of words that would be left out. With it, Save writes the file without
    // pig, which has no Transcription, and without the hen entry.
    w.world.messages.answers = {MessageAnswer::Yes}; // save without the word left out
    w.q.sample.currentIndex = 4;
    showEntry(w.q, 4);
    const std::string path = w.world.path("data/kim.qen");
    w.world.dialogs.saveAnswers.push_back(path);

    saveCommand(w.q);

    const std::string bytes = w.world.read(path);
    EXPECT_EQ(bytes.find("pig"), std::string::npos);
    EXPECT_EQ(bytes.find("hen"), std::string::npos);
    const SampleDocument& s = w.q.sample;
    ASSERT_EQ(s.lastIndex, 2) << "the file was read back";
    // After writing, the sample is read back from the file: cow, the fifth word put in, becomes
    // entry 2.
    EXPECT_EQ(s.entries[2].gloss, "cow");
    EXPECT_EQ(s.entries[1].code, "Imitated");
    EXPECT_EQ(s.entries[2].code, "x") << "a code read from a file is kept as it is";
    // Reading back returns to word 1 although word 5 was on show.
    EXPECT_EQ(s.currentIndex, 0);
    EXPECT_EQ(w.q.form.gloss.rows, (std::vector<std::string>{"cat", "dog", "cow"}));
    EXPECT_EQ(w.q.form.caption, "Quenlith:  kim");
}

TEST(SampleSave, EveryWordLeftOutLeavesHeaderOnly) {
    SampleWorld w;
    // One word with no Target or Transcription is left out. The file then holds only the eight
    // header lines, counted as eight line feeds, and reads back as an empty sample.
    w.putWords({{"cat", "", "", "", "", ""}});
    w.world.dialogs.saveAnswers.push_back(w.world.path("data/empty.qen"));
    saveCommand(w.q);
    const std::string bytes = w.world.read(w.world.path("data/empty.qen"));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 8);
    EXPECT_EQ(w.q.sample.lastIndex, -1);
}

TEST(SampleSave, JunctureDisagreementStopsBeforeAnything) {
    SampleWorld w;
    // The Target has a juncture space and the Transcription none, with no Code. Save stops at the
    // rule message before storing the typed remark or showing a dialog.
    w.putWords({{"hot dog", "hAt dOg", "hAtdOg", "", "", ""}});
    w.q.form.remark.text = "typed";
    saveCommand(w.q);
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(w.world.messages.shown[0].text.find("juncture"), std::string::npos);
    EXPECT_TRUE(w.world.dialogs.saveRequests.empty());
    EXPECT_TRUE(w.q.sample.entries[0].remark.empty()) << "nothing is stored";
}

TEST(SampleSave, CancelledDialogWritesNothing) {
    SampleWorld w;
    const std::string path = w.titledChangedSample();
    w.q.form.caption = "Quenlith:  old";
    const std::string before = w.world.read(path);
    saveAsCommand(w.q); // cancelled
    // A cancelled Save As writes nothing but drops the sample's path, so the sample becomes
    // untitled while the caption is kept.
    EXPECT_EQ(w.world.read(path), before);
    EXPECT_TRUE(w.q.sample.samplePath.empty());
    EXPECT_EQ(w.q.form.caption, "Quenlith:  old") << "the caption is left as it was";
    saveCommand(w.q);
    // Two requests: the Save As, then the Save that found no path. That second dialog is cancelled
    // too, and no message appears.
    EXPECT_EQ(w.world.dialogs.saveRequests.size(), 2u) << "the next Save asks for a name";
    EXPECT_TRUE(w.world.messages.shown.empty());
}

TEST(SampleSave, FailedWriteIsReportedAndKeepsTheWorkUnsaved) {
    SampleWorld w;
    w.putWords({{"cat", "kat", "tat", "", "", ""}}, false);
    // The folder does not exist, so the write fails after the dialog returns this name.
    const std::string path = w.world.path("no-such-folder/kim.qen");
    w.world.dialogs.saveAnswers.push_back(path);
    saveCommand(w.q);
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(w.world.messages.shown[0].text.find(path), std::string::npos);
    EXPECT_FALSE(fileExists(path));
    EXPECT_TRUE(w.q.sample.samplePath.empty()) << "the next Save asks again";
    // The caption falls back to the untitled one and change stays 1, so the work is still offered
    // for saving.
    EXPECT_EQ(w.q.form.caption, "Quenlith - Untitled");
    EXPECT_FALSE(w.q.form.busy);
    w.q.sample.checkForChanges();
    EXPECT_EQ(w.q.sample.change, 1);
}

TEST(SampleSave, UnreadableDataLocIsReportedAndTheDialogStillShows) {
    SampleWorld w;
    // With data.loc gone the data folder cannot be read from it. Save reports that and opens the
    // dialog in ktDataFolder, set beforehand.
    QFile::remove(QString::fromStdString(w.world.path("kt/data.loc")));
    w.q.config.ktDataFolder = w.world.path("data/");
    w.putWords({{"cat", "kat", "tat", "", "", ""}}, false);
    w.world.dialogs.saveAnswers.push_back(w.world.path("data/kim.qen"));
    saveCommand(w.q);
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(w.world.messages.shown[0].text.find("data.loc"), std::string::npos);
    ASSERT_EQ(w.world.dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(w.world.dialogs.saveRequests[0].initialFolder, w.world.path("data/"))
        << "the folder known before";
    EXPECT_TRUE(fileExists(w.world.path("data/kim.qen")));
}

// The last guard: Save builds the bytes, reads them back and writes nothing when a word would
// not come back as it is; it names the word and the field, and the work stays unsaved.
TEST(SampleSave, WordsTheFileCannotKeepAreNotWritten) {
    struct Case {
        const char* what;
        WordEntry word;
        std::vector<std::string> says;
    };
    // In each case the bad word comes second, after a good one. The code case expects "w" in
    // quotes, the first letter of "whisper", which is not in the code table.
    const std::vector<Case> cases = {
        {"a comma in the gloss",
         {"yes, please", "jEs", "jEs", "", "", ""},
         {"Gloss", "word 2", "comma"}},
        {"a gloss starting with a quote",
         {"\"hi", "haI", "haI", "", "", ""},
         {"Gloss", "double quote"}},
        {"a line break in the remark",
         {"cat", "kQt", "kQt", "", "one\ntwo", ""},
         {"Remark", "line break"}},
        {"a juncture first in the target",
         {"cat", " kQt", " kQt", "", "", ""},
         {"Target", "juncture"}},
        {"a code that is no listed code",
         {"cat", "kQt", "kQt", "whisper", "", ""},
         {"Code", "word 2", "\"w\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleWorld w;
        const std::string path =
            w.world.write("data/old.qen", fixture("sample_worked_example.qen"));
        w.q.sample.samplePath = path;
        // The sample's path is the fixture file and both words are unsaved, so a Save that let a
        // bad word through would change that file.
        w.putWords({{"dog", "dog", "dOg", "", "", ""}, c.word}, false);
        saveCommand(w.q);
        ASSERT_EQ(w.world.messages.shown.size(), 1u);
        for (const std::string& part : c.says)
            EXPECT_NE(w.world.messages.shown[0].text.find(part), std::string::npos)
                << w.world.messages.shown[0].text;
        EXPECT_EQ(w.world.read(path), fixture("sample_worked_example.qen")) << "nothing written";
        w.q.sample.checkForChanges();
        EXPECT_EQ(w.q.sample.change, 1) << "the work stays unsaved";
        EXPECT_FALSE(w.q.form.busy);
    }
}

// Save lists the words it would leave out without being told to, and those that break the
// entry rules; No goes back to the first of them, Yes saves as before.
TEST(SampleSave, ListsWordsLeftOutOrBreakingTheRules) {
    // Word numbers in the list start at 1: zorblet is word 2. The blank word 6 and the hen entry
    // are not listed; pig's Remark of 60 characters is listed as cut.
    const std::vector<WordEntry> words = {
        {"cat", "kQt", "kQt", "", "", ""},
        {"zorblet", "", "zOblEt", "", "", ""},
        {"dog", "dW5g", "dOg", "", "", ""},
        {"ice cream", "aIs krim", "aIskrim", "", "", ""},
        {"hen\xD7", "hEn", "", "", "", ""}, // marked deleted: meant to go
        {"", "", "", " ", "", ""},          // a blank word
        {"pig", "pIg", "pIg", "", std::string(60, 'r'), ""},
    };
    // Yes writes and reads back without zorblet, the hen entry and the blank word, leaving cat,
    // dog, ice cream and pig, so lastIndex is 3. No stops before the file dialog and shows word 2.
    for (const bool saveAnyway : {false, true}) {
        SCOPED_TRACE(saveAnyway ? "Yes" : "No");
        SampleWorld w;
        w.putWords(words, false);
        const std::string path = w.world.path("data/kim.qen");
        w.world.dialogs.saveAnswers.push_back(path);
        w.world.messages.answers = {saveAnyway ? MessageAnswer::Yes : MessageAnswer::No};
        saveCommand(w.q);
        ASSERT_GE(w.world.messages.shown.size(), 1u);
        const MessageRequest& list = w.world.messages.shown[0];
        EXPECT_EQ(list.buttons, MessageButtons::YesNo);
        for (const char* part :
             {"word 2 \"zorblet\": left out: no Target",
              "word 3 \"dog\": two diacritics on a segment in the Target",
              "word 4 \"ice cream\": the juncture markers", "word 7 \"pig\": its Remark is cut"})
            EXPECT_NE(list.text.find(part), std::string::npos) << list.text;
        EXPECT_EQ(list.text.find("hen"), std::string::npos) << list.text;
        EXPECT_EQ(list.text.find("word 6"), std::string::npos) << list.text;
        if (saveAnyway) {
            EXPECT_NE(w.world.read(path).find("cat,kQt,kQt,"), std::string::npos);
            EXPECT_EQ(w.q.sample.lastIndex, 3) << "read back without the words left out";
        } else {
            EXPECT_FALSE(fileExists(path));
            EXPECT_TRUE(w.world.dialogs.saveRequests.empty()) << "asked before the file name";
            EXPECT_EQ(w.q.sample.currentIndex, 1) << "back to the first word listed";
            EXPECT_EQ(w.q.form.gloss.text, "zorblet");
        }
    }
}

// Going back to fix a listed word from the save question keeps the sample: New does not
// empty it afterwards.
TEST(SampleSave, GoingBackStopsNew) {
    SampleWorld w;
    w.putWords({{"zorblet", "", "zOblEt", "", "", ""}}, false);
    // The first answer is Yes to the save question and the second No to the list that follows; No
    // goes back to zorblet instead of saving.
    w.world.messages.answers = {MessageAnswer::Yes, MessageAnswer::No};
    newCommand(w.q);
    EXPECT_EQ(w.q.sample.entries[0].gloss, "zorblet");
    EXPECT_EQ(w.q.sample.lastIndex, 0);
}

// A wait inside Save must not let another sample inherit this one's path: the path and the
// bytes are settled first, and a failed save puts the old path back only on its own sample.
TEST(SampleSave, WaitDoesNotMixSamples) {
    // Runs its callback inside the first processing wait only: std::exchange empties it before the
    // call, so the New runs once.
    struct NewDuringWait final : Waiter {
        std::function<void()> during;
        void waitProcessingEvents(double) override {
            if (during) std::exchange(during, nullptr)();
        }
        void waitForWork(const std::function<void(const ProgressReport&)>& work,
                         const std::function<void()>& showProgress) override {
            // Runs the work in place with the progress callback, so Save's writing happens inside
            // this call.
            work(showProgress);
        }
    };
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "written" : "failed");
        SampleWorld w;
        NewDuringWait waiter;
        // Replaces the world's waiter, so the New runs while Save is inside its wait.
        w.q.platform.waiter = &waiter;
        // The single No answers the save question that the New inside the wait asks.
        w.world.messages.answers = {MessageAnswer::No};
        const std::string path =
            writable ? w.world.write("data/old.qen", fixture("sample_worked_example.qen"))
                     : w.world.path("gone/old.qen");
        w.q.sample.samplePath = path;
        w.putWords({{"cat", "kat", "tat", "", "", ""}, {"dog", "dog", "dOg", "", "", ""}}, false);
        waiter.during = [&] { newCommand(w.q); };
        saveCommand(w.q);
        EXPECT_TRUE(w.q.sample.samplePath.empty()) << "the new sample stays untitled";
        // lastIndex 0 is the one empty word New starts, still in place after Save returns.
        EXPECT_EQ(w.q.sample.lastIndex, 0);
        if (writable) {
            EXPECT_NE(w.world.read(path).find("dog,dog,dOg,"), std::string::npos)
                << "the words of the sample Save was chosen for";
        }
    }
}

// A sample read without words keeps a word typed into it: stored, saved and asked about.
TEST(SampleWithoutWords, KeepsTheWordTypedIntoIt) {
    SampleWorld w;
    // A header with no word line; its bytes must come back unchanged ahead of the appended word in
    // the final check.
    const std::string header = "1\r\n1\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                               "Quenlith\r\n" +
                               std::string(401, ' ') + "\r\nir\r\n\r\n";
    const std::string path = w.world.write("data/empty.qen", header);
    w.world.dialogs.openAnswers.push_back(path);
    openSampleCommand(w.q);
    ASSERT_EQ(w.q.sample.lastIndex, -1);

    w.q.form.gloss.text = "cat";
    w.q.form.target.text = "kQt";
    w.q.form.transcription.text = "kQt";
    // 0x0D is passed as Enter in the Transcription box, which stores the typed word as the
    // sample's first.
    keyPress(w.q, Control::Transcription, 0x0D);
    EXPECT_EQ(w.q.sample.lastIndex, 0);
    EXPECT_EQ(w.q.form.wordCount.caption, "of 1");
    EXPECT_EQ(w.q.form.gloss.rows, std::vector<std::string>{"cat"});

    w.world.messages.answers = {MessageAnswer::No};
    newCommand(w.q);
    EXPECT_EQ(w.questions(), 1) << "New asks about the word";

    // Typed and saved at once, without Enter.
    w.world.dialogs.openAnswers.push_back(path);
    openSampleCommand(w.q);
    w.q.form.gloss.text = "dog";
    w.q.form.target.text = "dOg";
    w.q.form.transcription.text = "dOg";
    saveCommand(w.q);
    // Save stores the typed word and writes the header unchanged, followed by one word line.
    EXPECT_EQ(w.world.read(path), header + "dog,dOg,dOg,\r\n");
}

// A word list open that is cancelled or refused leaves the sample, its path and its caption.
TEST(SampleWordList, CancelledOpenChangesNothing) {
    SampleWorld w;
    const std::string path = w.titledChangedSample();
    w.q.form.caption = "Quenlith:  old";
    w.world.messages.answers = {MessageAnswer::No};
    wordListCommand(w.q); // the dialog is cancelled
    EXPECT_EQ(w.q.sample.samplePath, path);
    EXPECT_EQ(w.q.form.caption, "Quenlith:  old");
    EXPECT_EQ(w.q.sample.entries[1].remark, "barked");
    EXPECT_EQ(w.questions(), 1) << "asked although the dialog was then cancelled";
}

// New and closing share offerToSave: every question and answer.
TEST(SampleOfferToSave, QuestionsAndAnswers) {
    struct Case {
        const char* what;
        bool changed, titled, unwritable;
        std::vector<MessageAnswer> answers;
        std::vector<std::string> dialogAnswers; // "" cancels
        int questions;
        const char* writtenTo; // relative path that holds the new remark, or nullptr
    };
    // In the failed-write case the path lies in a missing folder: the first Yes fails, the
    // question comes again, and the second Yes shows the dialog that gives data/other.qen.
    const std::vector<Case> cases = {
        {"unchanged: no question", false, true, false, {}, {}, 0, nullptr},
        {"No", true, true, false, {MessageAnswer::No}, {}, 1, nullptr},
        {"Yes saves a titled sample",
         true,
         true,
         false,
         {MessageAnswer::Yes},
         {},
         1,
         "data/old.qen"},
        {"Yes on an untitled sample shows the dialog",
         true,
         false,
         false,
         {MessageAnswer::Yes},
         {"data/new.qen"},
         1,
         "data/new.qen"},
        {"a cancelled dialog asks again",
         true,
         false,
         false,
         {MessageAnswer::Yes, MessageAnswer::No},
         {""},
         2,
         nullptr},
        {"a failed write asks again and offers another name",
         true,
         true,
         true,
         {MessageAnswer::Yes, MessageAnswer::Yes},
         {"data/other.qen"},
         2,
         "data/other.qen"},
    };
    // Each case runs once for New and once for closing.
    for (const bool closing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (closing ? " (closing)" : " (New)"));
            SampleWorld w;
            w.titledChangedSample();
            // Clearing the remark brings word 2 back to its saved state, so the sample has no
            // change and no question is asked.
            if (!c.changed) w.q.sample.entries[1].remark.clear();
            if (!c.titled) w.q.sample.samplePath.clear();
            if (c.unwritable) w.q.sample.samplePath = w.world.path("gone/old.qen");
            for (MessageAnswer a : c.answers)
                w.world.messages.answers.push_back(a);
            for (const std::string& d : c.dialogAnswers)
                w.world.dialogs.saveAnswers.push_back(d.empty() ? d : w.world.path(d));

            if (closing)
                EXPECT_TRUE(closingSequence(w.q));
            else
                newCommand(w.q);

            EXPECT_EQ(w.questions(), c.questions);
            // writtenTo names the file that must now hold the unsaved remark "barked".
            if (c.writtenTo) {
                EXPECT_NE(w.world.read(w.world.path(c.writtenTo)).find("barked"),
                          std::string::npos);
            }
            // Closing goes on to write the settings, record Close as an audio command and set
            // exiting; New instead ends with one empty word.
            if (closing) {
                EXPECT_TRUE(fileExists(w.world.os.settingsPath));
                EXPECT_EQ(w.world.audio.commands, std::vector<std::string>{"Close"});
                EXPECT_TRUE(w.q.sample.exiting);
            } else {
                EXPECT_EQ(w.q.sample.lastIndex, 0) << "New went on";
                EXPECT_FALSE(w.q.sample.exiting);
            }
        }
    }
}

TEST(SampleOfferToSave, QuestionCarriesTheWindowCaption) {
    SampleWorld w;
    w.titledChangedSample();
    // The question box carries the window caption set here, not the fixed program name.
    w.q.form.caption = "Quenlith:  old";
    w.world.messages.answers.push_back(MessageAnswer::No);
    newCommand(w.q);
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_EQ(w.world.messages.shown[0].caption, "Quenlith:  old");
    EXPECT_EQ(w.world.messages.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(w.world.messages.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(w.world.windows.settingsClosed, 1) << "the settings dialog closes as the sample goes";
}

TEST(SampleOfferToSave, JunctureMessageStopsNewAndClosing) {
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "New");
        SampleWorld w;
        w.titledChangedSample();
        w.q.form.target.text = "k t"; // the Transcription "tat" has no juncture
        // The Code is cleared, since the juncture rule lets a Code of "Problem" pass.
        w.q.form.code.text.clear();
        w.q.form.remark.text = "typed";
        // newCommand returns nothing, so for New the comma expression yields false and only
        // closing's result is really tested.
        const bool closed = closing ? closingSequence(w.q) : (newCommand(w.q), false);
        EXPECT_FALSE(closed);
        ASSERT_EQ(w.world.messages.shown.size(), 1u);
        EXPECT_NE(w.world.messages.shown[0].text.find("juncture"), std::string::npos);
        EXPECT_EQ(w.q.sample.lastIndex, 1) << "nothing is emptied";
        EXPECT_EQ(w.q.sample.entries[1].remark, "barked");
        EXPECT_EQ(w.q.form.remark.text, "typed");
        EXPECT_FALSE(w.q.sample.exiting);
        EXPECT_FALSE(fileExists(w.world.os.settingsPath));
        EXPECT_TRUE(w.world.audio.commands.empty());
        EXPECT_EQ(w.world.windows.settingsClosed, 0);
    }
}

// New on a titled twenty-word sample with a word list and flag lines set.
TEST(SampleNew, StartsOneEmptyWord) {
    SampleWorld w;
    std::vector<WordEntry> words;
    for (int i = 0; i < 20; ++i)
        words.push_back({"w" + std::to_string(i), "w", "w", "", "", ""});
    // Twenty words, so New has slots past the first to empty, checked at entry 19.
    w.putWords(words);
    w.q.sample.samplePath = w.world.path("data/kim.qen");
    w.q.sample.flagLine1 = "101";
    w.q.sample.headerLine8 = "kept";
    w.q.sample.wordListLine = "Word List: LIST1";
    w.q.form.wordListName.caption = "LIST1";
    w.q.form.transcription.rows = {"form"};
    // The fake system date that New puts in the new sample's date line.
    w.world.os.date = "6/7/2003";

    newCommand(w.q);

    EXPECT_TRUE(w.world.messages.shown.empty());
    const SampleDocument& s = w.q.sample;
    EXPECT_EQ(s.lastIndex, 0);
    EXPECT_EQ(s.currentIndex, 0);
    EXPECT_TRUE(s.entries[0].gloss.empty());
    EXPECT_TRUE(s.entries[19].gloss.empty());
    EXPECT_TRUE(s.entries[19].snapshot.empty());
    EXPECT_EQ(w.q.form.caption, "Quenlith - Untitled");
    EXPECT_EQ(w.q.form.gloss.rows, std::vector<std::string>{""});
    EXPECT_TRUE(w.q.form.transcription.rows.empty());
    EXPECT_EQ(w.q.form.wordCount.caption, "of 1");
    EXPECT_EQ(w.q.form.wordNumber.text, "1");
    EXPECT_EQ(s.dateLine, "Date of Sample: 6/7/2003");
    EXPECT_EQ(s.wordListLine, "Word List: none");
    EXPECT_TRUE(s.samplePath.empty());
    EXPECT_TRUE(w.q.form.wordListName.caption.empty());
    EXPECT_EQ(s.flagLine1, "101") << "New keeps the flag lines and lines 7 and 8";
    EXPECT_EQ(s.headerLine8, "kept");

    EXPECT_TRUE(closingSequence(w.q));
    EXPECT_EQ(w.questions(), 0) << "leaving at once asks nothing";
}

TEST(SampleWordList, WorkedExampleStartsAnUntitledSample) {
    SampleWorld w;
    const std::string path =
        w.world.write("lists/list1.wdl", fixture("word_list_worked_example.wdl"));
    // LIST1.LTN in the KT folder supplies the Transcription rows checked below for the first word.
    w.world.write("kt/LIST1.LTN", "ni\xF1o,nino,nio,,,,,,,,\r\n");
    w.world.dialogs.openAnswers.push_back(path);

    wordListCommand(w.q);

    ASSERT_EQ(w.world.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(w.world.dialogs.openRequests[0].title, "Select a QUEN word list");
    EXPECT_EQ(w.world.dialogs.openRequests[0].filter, "Word List Files (*.wdl)|*.wdl");
    EXPECT_EQ(w.world.dialogs.openRequests[0].initialFolder, w.q.config.ktFolder);
    const SampleDocument& s = w.q.sample;
    ASSERT_EQ(s.lastIndex, 2);
    EXPECT_EQ(s.entries[0].gloss, "ni\xF1o");
    EXPECT_EQ(s.entries[1].transcription, "b\xCE\xD5"
                                          "d");
    EXPECT_EQ(s.flagLine1, "111");
    EXPECT_EQ(s.wordListLine, "Word List: LIST1") << "only the name is upper-cased";
    // A word list starts an untitled sample: no path, the untitled caption, and change 0 after
    // checkForChanges.
    EXPECT_TRUE(s.samplePath.empty());
    EXPECT_EQ(w.q.form.caption, "Quenlith - Untitled");
    EXPECT_EQ(w.q.form.gloss.rows, (std::vector<std::string>{"ni\xF1o", "bird", "ajo"}));
    EXPECT_EQ(w.q.form.gloss.text, "ni\xF1o");
    EXPECT_EQ(w.q.form.target.text, "ni\xF8o");
    EXPECT_EQ(w.q.form.transcription.text, "ni\xF8o");
    EXPECT_EQ(w.q.form.transcription.rows, (std::vector<std::string>{"nino", "nio"}))
        << "the lexicon's forms for the first word";
    EXPECT_EQ(w.q.form.wordCount.caption, "of 3");
    EXPECT_EQ(w.q.form.wordListName.caption, "LIST1");
    EXPECT_TRUE(w.q.form.wordListName.visible);
    w.q.sample.checkForChanges();
    EXPECT_EQ(w.q.sample.change, 0);
    EXPECT_TRUE(w.world.messages.shown.empty());
}

TEST(SampleWordList, TargetsDialogThenWordListDialog) {
    SampleWorld w;
    // The Targets dialog starts in ktDataFolder; both dialogs are cancelled since no answer is
    // queued.
    w.q.config.ktDataFolder = w.world.path("data/");
    targetsFileCommand(w.q); // cancelled
    wordListCommand(w.q);    // cancelled
    ASSERT_EQ(w.world.dialogs.openRequests.size(), 2u);
    EXPECT_EQ(w.world.dialogs.openRequests[0].title, "Select a Targets file");
    EXPECT_EQ(w.world.dialogs.openRequests[0].filter, "Targets Files (*.wdl)|*.wdl");
    EXPECT_EQ(w.world.dialogs.openRequests[0].initialFolder, w.q.config.ktDataFolder);
    EXPECT_EQ(w.world.dialogs.openRequests[1].title, "Select a QUEN word list");
}

TEST(SampleWordList, BrokenListBuildsNothing) {
    std::string tooMany;
    for (int i = 0; i < 402; ++i)
        tooMany += "w,w\r\n";
    struct Case {
        const char* what;
        std::string name, bytes;
        std::vector<std::string> says;
    };
    // Each case writes its bytes unless empty, gives its name to the dialog and expects a failure
    // naming it. Names or glosses with a comma or a double quote are refused before anything is
    // built.
    const std::vector<Case> cases = {
        {"402 records", "lists/long.wdl", tooMany, {"long.wdl", "line 402"}},
        {"a record without its target",
         "lists/bad.wdl",
         "cat,kat\r\ndog\r\n",
         {"bad.wdl", "line 2"}},
        {"not a word list's name", "lists/list.txt", "cat,kat\r\n", {"list.txt"}},
        {"no word in it", "lists/EMPTY.WDL", "\r\n \r\n", {"EMPTY.WDL", "holds no word"}},
        {"no such file", "lists/gone.wdl", "", {"gone.wdl"}},
        {"a name the sample file cannot keep",
         "lists/a,\"b.wdl",
         "cat,kat\r\n",
         {"a,\"b.wdl", "double quote"}},
        {"a gloss the sample file cannot keep",
         "lists/ice.wdl",
         "cat,kat\r\n\"ice cream, vanilla\",aIs\r\n",
         {"ice.wdl", "line 2", "comma"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleWorld w;
        w.putWords({{"cat", "kat", "tat", "", "", ""}, {"dog", "dog", "dOg", "", "", ""}});
        w.q.sample.entries[1].remark = "unsaved";
        if (!c.bytes.empty()) w.world.write(c.name, c.bytes);
        w.world.dialogs.openAnswers.push_back(w.world.path(c.name));
        w.q.sample.samplePath = w.world.path("data/kept.qen");
        w.q.form.caption = "Quenlith:  kept";
        // No lets the command go past the save question without saving; the failure then leaves
        // the unsaved remark, the path and the caption.
        w.world.messages.answers = {MessageAnswer::No};
        wordListCommand(w.q);
        ASSERT_EQ(w.world.messages.shown.size(), 2u) << "the save question, then the failure";
        EXPECT_EQ(w.world.messages.shown[0].text, kSaveQuestion);
        for (const std::string& part : c.says)
            EXPECT_NE(w.world.messages.shown[1].text.find(part), std::string::npos)
                << w.world.messages.shown[1].text;
        EXPECT_EQ(w.q.sample.lastIndex, 1);
        EXPECT_EQ(w.q.sample.entries[1].remark, "unsaved");
        EXPECT_EQ(w.q.sample.samplePath, w.world.path("data/kept.qen"));
        EXPECT_EQ(w.q.form.caption, "Quenlith:  kept");
    }
}

TEST(SampleWordList, OneWordListAndSaveQuestions) {
    SampleWorld w;
    w.titledChangedSample();
    w.q.form.caption = "Quenlith:  old";
    // A one-record list: after No the sample holds one word, flagLine1 is "1", and the word-list
    // line takes the upper-case name without its extension.
    w.world.dialogs.openAnswers.push_back(w.world.write("lists/ONE.WDL", "cat,k@t\r\n"));
    // One question: No throws the change away and the list is read.
    w.world.messages.answers = {MessageAnswer::No};
    wordListCommand(w.q);
    EXPECT_EQ(w.questions(), 1);
    EXPECT_EQ(w.world.messages.shown[0].caption, "Quenlith:  old");
    EXPECT_EQ(w.q.sample.lastIndex, 0);
    EXPECT_EQ(w.q.sample.flagLine1, "1");
    EXPECT_EQ(w.q.form.wordCount.caption, "of 1");
    EXPECT_EQ(w.q.sample.wordListLine, "Word List: ONE");
}

// After a sample or a word list is read, a dictionary of the other language is offered.
TEST(SampleLanguageOffer, FollowsTheWordsRead) {
    const std::string toSpanish =
        "You are using an English dictionary.  Do you want to change it to Spanish?";
    const std::string toEnglish =
        "You are using a Spanish dictionary.  Do you want to change it to English?";
    struct Case {
        const char* what;
        bool wordList;
        std::string bytes;
        bool spanishActive;
        std::string offer; // empty: none
    };
    const std::vector<Case> cases = {
        {"Spanish sample, English dictionary", false, fixture("old_notation.qen"), false,
         toSpanish},
        {"English sample, Spanish dictionary", false, fixture("sample_worked_example.qen"), true,
         toEnglish},
        {"English sample, English dictionary", false, fixture("sample_worked_example.qen"), false,
         ""},
        {"Spanish list, English dictionary", true, fixture("word_list_worked_example.wdl"), false,
         toSpanish},
        {"list without markers, Spanish dictionary", true, "mo,mo\r\n", true, toEnglish},
        {"Spanish list, Spanish dictionary", true, fixture("word_list_worked_example.wdl"), true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleWorld w;
        // spanishActive swaps the dictionary for Spanish.qnd in the KT folder.
        if (c.spanishActive) w.q.config.dictionaryFile = w.q.config.ktFolder + "Spanish.qnd";
        // Turns the offer on; each case's No declines it, so no dictionary changes.
        w.q.config.offerDictionaryChange = true;
        w.world.messages.answers.push_back(MessageAnswer::No);
        w.world.dialogs.openAnswers.push_back(
            w.world.write(c.wordList ? "lists/list.wdl" : "data/kim.qen", c.bytes));
        if (c.wordList)
            wordListCommand(w.q);
        else
            openSampleCommand(w.q);
        const auto texts = w.world.messages.texts();
        // The offer, when there is one, must be the only message shown.
        EXPECT_EQ(texts,
                  c.offer.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.offer});
    }
}

// mainWindowLoad with a settings file in place and a sample name: it loads without asking for
// setup, then shows the sample.
TEST(SampleStartUp, CommandLineOpensTheSampleAfterLoading) {
    SampleWorld w;
    w.world.installShippedKtFolder();
    // The settings lines start with the KT folder and the program folder; mainWindowLoad reads
    // them before opening the given sample.
    w.world.write("config/quenlith/quenlith.set",
                  w.world.path("kt/") + "\r\n" + w.world.path("program/") +
                      "\r\nx.qnd\r\nMS Sans Serif\r\nSILDoulosIPA\r\n 1000 \r\n 1 \r\n");
    const std::string path = w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
    mainWindowLoad(w.q, path);
    EXPECT_FALSE(w.q.config.needsSetup);
    EXPECT_EQ(w.q.form.caption, "Quenlith:  kim.qen");
    EXPECT_EQ(w.q.sample.entries[0].code, "Problem") << "codes from the KT folder's list";
    EXPECT_EQ(w.q.form.wordCount.caption, "of 2");
}

// Cancel on "Save your file?" goes back to the sample with nothing changed, whichever command
// asked; a closing that is cancelled keeps the program open and writes no settings.
TEST(SaveQuestion, CancelKeepsTheSampleAsItWas) {
    struct Case {
        const char* what;
        std::function<bool(SampleWorld&)> run; // true when the command says it went on
    };
    const std::vector<Case> cases = {
        {"New",
         [](SampleWorld& w) {
             // New reports going on by leaving one empty word; after Cancel the sample keeps its
             // two words, so this is false.
             newCommand(w.q);
             return w.q.sample.lastIndex == 0;
         }},
        {"Open",
         [](SampleWorld& w) {
             openSampleCommand(w.q);
             return false;
         }},
        {"word list",
         [](SampleWorld& w) {
             wordListCommand(w.q);
             return false;
         }},
        {"targets file",
         [](SampleWorld& w) {
             targetsFileCommand(w.q);
             return false;
         }},
        {"closing", [](SampleWorld& w) { return closingSequence(w.q); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleWorld w;
        const std::string path = w.titledChangedSample();
        w.q.form.caption = "Quenlith:  old";
        // Cancel answers the first question and nothing else is queued, so any open dialog a
        // command showed would be recorded and caught below.
        w.world.messages.answers = {MessageAnswer::Cancel};
        // c.run returns whether the command went on; after Cancel each one must report false.
        EXPECT_FALSE(c.run(w));
        EXPECT_EQ(w.questions(), 1);
        EXPECT_EQ(w.world.messages.shown[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_TRUE(w.world.dialogs.openRequests.empty()) << "no dialog after Cancel";
        EXPECT_EQ(w.q.sample.samplePath, path);
        EXPECT_EQ(w.q.form.caption, "Quenlith:  old");
        EXPECT_EQ(w.q.sample.lastIndex, 1);
        EXPECT_EQ(w.q.sample.entries[1].remark, "barked");
        EXPECT_FALSE(w.q.sample.exiting) << "next and previous word check the fields again";
        EXPECT_FALSE(fileExists(w.q.config.settingsFile)) << "no settings written";
        EXPECT_EQ(w.world.windows.settingsClosed, 0);
        // The file still equals the fixture, so Cancel saved nothing.
        EXPECT_EQ(w.world.read(path), fixture("sample_worked_example.qen"));
    }
}

// No on the save question lets closing finish: settings written and the settings dialog closed
// once.
TEST(SaveQuestion, ClosingAfterNoWritesTheSettingsAndEnds) {
    SampleWorld w;
    w.titledChangedSample();
    w.world.messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(closingSequence(w.q));
    EXPECT_TRUE(fileExists(w.q.config.settingsFile));
    EXPECT_EQ(w.world.windows.settingsClosed, 1);
}

// Samples and word lists opened or saved come first in File > Recent; choosing one goes
// through the same question and open as File > Open.
TEST(RecentFiles, OpenedAndSavedFilesComeFirstAndOpenAgain) {
    SampleWorld w;
    const std::string kim = w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
    const std::string list = w.world.write("lists/ONE.WDL", "cat,k@t\r\n");
    // Both open dialogs are answered in order: the sample for Open, the list for the word-list
    // command.
    w.world.dialogs.openAnswers = {kim, list};
    openSampleCommand(w.q);
    wordListCommand(w.q);
    w.world.dialogs.saveAnswers.push_back(w.world.path("data/new.qen"));
    saveCommand(w.q);
    // Newest first: the saved file, then the list, then the sample opened first.
    EXPECT_EQ(w.q.preferences.recentFiles,
              (std::vector<std::string>{w.world.path("data/new.qen"), list, kim}));
    // The recent list is written to the preferences file beside the settings file, with the first
    // sample in a recent= entry.
    EXPECT_NE(w.world.read(preferencesPath(w.q.config.settingsFile)).find("recent=" + kim),
              std::string::npos);

    // Typed but unstored text makes the recent open ask, just as Open does; No opens the sample
    // without saving it.
    w.q.form.remark.text = "typed, not yet stored";
    w.world.messages.answers = {MessageAnswer::No};
    openRecentCommand(w.q, kim);
    EXPECT_EQ(w.questions(), 1);
    EXPECT_EQ(w.q.sample.samplePath, kim);
    EXPECT_EQ(w.q.sample.entries[0].gloss, "cat");
    openRecentCommand(w.q, list);
    EXPECT_EQ(w.q.sample.wordListLine, "Word List: ONE");
    EXPECT_EQ(w.q.preferences.recentFiles.front(), list);
}

TEST(RecentFiles, AFileThatWentMissingIsReportedAndChangesNothing) {
    SampleWorld w;
    const std::string path = w.titledChangedSample();
    w.q.sample.entries[1].remark.clear(); // nothing unsaved: no question
    // A missing recent file shows one failure box naming it and keeps the sample's path.
    openRecentCommand(w.q, w.world.path("data/gone.qen"));
    EXPECT_EQ(w.q.sample.samplePath, path);
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(w.world.messages.shown[0].text.find("gone.qen"), std::string::npos);
}

// The demo opens from the user's own copy, so that it can be saved where the program's own
// folder is read-only; a second opening finds the changes saved into the copy.
TEST(DemoSample, OpensTheUsersCopyOfTheShippedSampleWithItsRecording) {
    SampleWorld w;
    const std::string shipped = w.world.path("program/samples/");
    QDir().mkpath(QString::fromStdString(shipped));
    w.world.write("program/samples/kim-screen.qen", fixture("sample_worked_example.qen"));
    w.world.write("program/samples/SCREEN.wav", "RIFF");
    w.q.config.programFolder = w.world.path("program/");
    // The folder for the demo copy that the fake system gives.
    const std::string demo = w.world.os.demo;

    openDemoCommand(w.q);
    // The sample opened is the copy in that folder, and the recording given to audio is the copy's
    // wav.
    EXPECT_EQ(w.q.sample.samplePath, demo + "kim-screen.qen");
    EXPECT_EQ(w.q.form.wordCount.caption, "of 2");
    EXPECT_EQ(w.world.audio.fileName, demo + "SCREEN.wav");

    w.q.form.remark.text = "checked";
    saveCommand(w.q);
    // Save writes to the copy; the shipped sample stays as the fixture.
    EXPECT_EQ(w.world.read(shipped + "kim-screen.qen"), fixture("sample_worked_example.qen"));
    openDemoCommand(w.q);
    EXPECT_EQ(w.q.sample.samplePath, demo + "kim-screen.qen");
    EXPECT_EQ(w.q.form.remark.text, "checked") << "the copy keeps what was saved into it";
    EXPECT_TRUE(w.world.messages.shown.empty());

    // No copy, no demo: the message names the folder and the reason.
    SampleWorld blocked;
    blocked.q.config.programFolder = w.q.config.programFolder;
    // A regular file named file makes the demo folder below it impossible to create, so no copy is
    // made.
    blocked.world.write("file", "");
    blocked.world.os.demo = blocked.world.path("file/demo/");
    openDemoCommand(blocked.q);
    ASSERT_EQ(blocked.world.messages.shown.size(), 1u);
    EXPECT_NE(blocked.world.messages.shown[0].text.find(blocked.world.os.demo), std::string::npos);
    EXPECT_TRUE(blocked.q.sample.samplePath.empty());
}

// A name on the command line relative to the folder the program started in: the file is
// found there, its folder becomes the current one, and Save still writes that file after a
// file dialog has moved the current folder elsewhere.
TEST(SampleStartUp, ARelativeNameOnTheCommandLineStaysTheSameFile) {
    SampleWorld w;
    const std::string path = w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
    // The current folder is the world's root, which the relative name is resolved against.
    w.world.os.current = w.world.path("");
    // The name goes down, up and down again; it must resolve to the same path the file was written
    // to.
    openSampleAtStart(w.q, "data/../data/kim.qen");
    ASSERT_EQ(w.q.sample.lastIndex, 1) << "the sample was read";
    EXPECT_EQ(w.q.sample.samplePath, path);
    EXPECT_EQ(w.world.os.current, w.world.path("data/"));

    // Moving the current folder afterwards must not change where Save writes: no dialog, and the
    // file read back holds the new remark.
    w.world.os.current = w.world.path("recordings/");
    w.q.form.remark.text = "checked";
    saveCommand(w.q);
    EXPECT_TRUE(w.world.dialogs.saveRequests.empty());
    EXPECT_NE(w.world.read(path).find("checked"), std::string::npos);

    SampleWorld list;
    list.world.write("lists/ONE.WDL", "cat,k@t\r\ndog,dOg\r\n");
    // Set without a trailing slash; after opening it is expected with one.
    list.world.os.current = list.world.path("lists");
    openSampleAtStart(list.q, "ONE.WDL");
    EXPECT_EQ(list.q.sample.wordListLine, "Word List: ONE");
    EXPECT_EQ(list.world.os.current, list.world.path("lists/"));
}

TEST(SampleStartUp, AWordListOnTheCommandLineStartsASampleFromIt) {
    SampleWorld w;
    const std::string list = w.world.write("lists/ONE.WDL", "cat,k@t\r\ndog,dOg\r\n");
    // A word list given at start builds a sample from its two words and stays untitled, as the
    // word-list command does.
    openSampleAtStart(w.q, list);
    EXPECT_EQ(w.q.sample.wordListLine, "Word List: ONE");
    EXPECT_EQ(w.q.form.wordCount.caption, "of 2");
    EXPECT_TRUE(w.q.sample.samplePath.empty());
}

} // namespace
} // namespace quenlith
