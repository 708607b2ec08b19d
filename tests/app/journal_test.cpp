/*
 * Tests the recovery journal, safekeeping, the check against changes made on disk, and the
 * per-sample lock. A journal records a run's unsaved sample with the run's name, the time of
 * writing and the identity of the file on disk, and ends in a "check" line holding the SHA-256 of
 * what precedes it. journalText writes a journal and readJournal reads it back or gives a reason.
 * keepJournal writes or removes the journal in the recovery folder as unsaved work appears or
 * goes. offerRecovery restores journals left by runs that no longer hold their lock.
 */
#include "app/sample/journal.h"

#include "app/entry/entry_display.h"
#include "app/sample/sample_commands.h"
#include "app/sample/sample_lock.h"
#include "core/file_util.h"
#include "support/fake_platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// Gives an empty string when the test-data file cannot be read.
std::string fixture(const std::string& name) {
    return readWholeFile(std::string(QUENLITH_TEST_DATA) + "/" + name).value_or("");
}

// Compares every field a journal must carry, with the eight header lines reached through member
// pointers. Only words 0 to want.lastIndex are compared, so slots past the last word are ignored.
void expectSameSample(const SampleDocument& got, const SampleDocument& want) {
    EXPECT_EQ(got.samplePath, want.samplePath);
    EXPECT_EQ(got.sampleTitle, want.sampleTitle);
    EXPECT_EQ(got.recordingPath, want.recordingPath);
    EXPECT_EQ(got.segmentsChanged, want.segmentsChanged);
    EXPECT_EQ(got.lastIndex, want.lastIndex);
    EXPECT_EQ(got.currentIndex, want.currentIndex);
    for (auto line : {&SampleDocument::flagLine1, &SampleDocument::flagLine2,
                      &SampleDocument::dateLine, &SampleDocument::wordListLine,
                      &SampleDocument::formatMarker, &SampleDocument::codeLine,
                      &SampleDocument::headerLine7, &SampleDocument::headerLine8})
        EXPECT_EQ(got.*line, want.*line);
    for (int i = 0; i <= want.lastIndex; ++i) {
        const WordEntry& g = got.entries[static_cast<std::size_t>(i)];
        const WordEntry& w = want.entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(g.gloss, w.gloss) << "word " << i;
        EXPECT_EQ(g.target, w.target) << "word " << i;
        EXPECT_EQ(g.transcription, w.transcription) << "word " << i;
        EXPECT_EQ(g.code, w.code) << "word " << i;
        EXPECT_EQ(g.remark, w.remark) << "word " << i;
        EXPECT_EQ(g.snapshot, w.snapshot) << "word " << i;
        EXPECT_EQ(g.segment, w.segment) << "word " << i;
    }
}

// All 256 byte values, including NUL, CR and LF, so the round trip cannot rely on the content
// being text.
std::string everyByte() {
    std::string bytes;
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    return bytes;
}

TEST(JournalFormat, EveryPartOfTheSampleComesBackByteForByte) {
    SampleDocument fresh;

    SampleDocument titled;
    // A space, "%20" and "=" in the path and title test that the journal's own markup does not
    // alter them.
    titled.samplePath = "/home/ana/samples/kim smith%20=.qen";
    titled.sampleTitle = "kim smith%20=";
    titled.recordingPath = "/home/ana/samples/KIM.wav";
    titled.segmentsChanged = true;
    titled.flagLine1 = "11";
    titled.dateLine = "Date of Sample: 5/2/2002";
    titled.codeLine = "P" + std::string(400, ' ');
    titled.headerLine8 = "a b\tc";
    titled.lastIndex = 2;
    titled.currentIndex = 2;
    titled.entries[0] = {"cat", "kat", "tat", "Problem", "said twice", "catkattat", Segment{0, 900}};
    titled.entries[1] = {everyByte(), "\x51\x8D", "", "", everyByte(), "", std::nullopt};
    titled.entries[2] = {"hen\xD7", "hEn", "hEn", "", "= %", "old", Segment{1000, 1500}};

    SampleDocument full;
    // Every slot is in use, which tests the largest journal.
    full.lastIndex = kLastSlot;
    full.currentIndex = 17;
    for (int i = 0; i <= kLastSlot; ++i)
        full.entries[static_cast<std::size_t>(i)] = {"w" + std::to_string(i), "t", "", "", "", "",
                                                     std::nullopt};

    const struct {
        const char* name;
        const SampleDocument* sample;
        std::optional<FileIdentity> onDisk;
    } cases[] = {{"fresh", &fresh, std::nullopt},
                 {"titled", &titled, FileIdentity{812, 1700000000123456789LL, 42, 2049}},
                 {"full", &full, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JournalRecord record{"run1", "2026-12-14T17:00:00.000Z", c.onDisk, *c.sample};
        std::string error;
        const auto back = readJournal(journalText(record), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->instance, "run1");
        EXPECT_EQ(back->writtenAt, "2026-12-14T17:00:00.000Z");
        EXPECT_EQ(back->onDisk, c.onDisk);
        expectSameSample(back->sample, *c.sample);
    }
}

// A journal the system cut short (a crash while writing it elsewhere, a full disk) or that was
// changed is refused, and the reason says what is wrong.
TEST(JournalFormat, DamagedJournalsAreRefusedWithTheReason) {
    SampleDocument s;
    s.lastIndex = 1;
    s.entries[0] = {"cat", "kat", "tat", "", "", "", std::nullopt};
    s.entries[1] = {"dog", "dog", "dOg", "", "", "", std::nullopt};
    const std::string good = journalText({"run1", "2026-12-14T17:00:00Z", std::nullopt, s});
    ASSERT_TRUE(readJournal(good, nullptr));

    // A body that passes its check but announces more words than it holds.
    std::string body = good.substr(0, good.rfind("check "));
    body.replace(body.find("last 1"), 6, "last 2");
    const std::string announcedMore =
        body + "check " +
        QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Sha256)
            .toHex()
            .toStdString() +
        "\n";

    std::string flipped = good;
    // Changing the first 'd' of "dog" keeps the length but breaks the hash, which should give
    // "damaged" rather than "incomplete".
    flipped[flipped.find("dog")] = 'h';
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a recovery file"},
        {"another file", fixture("sample_worked_example.qen"), "not a recovery file"},
        {"cut in a word", good.substr(0, good.find("dog") + 2), "incomplete"},
        {"cut before its check", good.substr(0, good.rfind("check ")), "incomplete"},
        {"a byte changed", flipped, "damaged"},
        {"more words announced", announcedMore, "word 3 is missing"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readJournal(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(JournalFormat, NamesNeverShared) {
    // The name depends on the exact path, including case, and on the run. The same pair always
    // gives the same name, and untitled samples of different runs still differ.
    const std::string a = journalNameFor("/data/kim.qen", "run1");
    EXPECT_NE(a, journalNameFor("/data/KIM.qen", "run1"));
    EXPECT_NE(a, journalNameFor("/data/kim.qen", "run2"));
    EXPECT_NE(journalNameFor("", "run1"), journalNameFor("", "run2"));
    EXPECT_EQ(a, journalNameFor("/data/kim.qen", "run1"));
    // The name holds no part of the path (no folder separators, nothing private).
    EXPECT_EQ(a.find('/'), std::string::npos);
    EXPECT_EQ(a.find("kim"), std::string::npos);
}

// KT's folder with data.loc, the code list, and a recovery folder claimed by this run.
struct JournalWorld {
    // Safekeeping must start in the recovery folder here, because keepJournal and offerRecovery in
    // every test work in that folder.
    JournalWorld() {
        world.useKtFolder();
        q.config.settingsFile = world.os.settingsPath;
        q.config.dictionaryFile = q.config.ktFolder + "USAEngli.qnd";
        q.tables.codeTable = {{"P", "Problem"}, {"I", "Imitated"}};
        q.sample.dateLine = "Date of Sample: 5/2/2002";
        q.form.gloss.rows = {""};
        QDir().mkpath(QString::fromStdString(world.path("data")));
        std::string error;
        EXPECT_TRUE(startSafekeeping(q, folder, &error)) << error;
    }

    // Lists the file names in the recovery folder that end with the suffix. Set-aside journals end
    // in ".unreadable".
    std::vector<std::string> files(const std::string& ending = ".journal") const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().ends_with(ending))
                names.push_back(entry.path().filename().string());
        return names;
    }

    // The journal a run that has ended left for `sample`.
    std::string leaveJournal(const std::string& run, const SampleDocument& sample,
                             const std::string& at,
                             std::optional<FileIdentity> onDisk = std::nullopt) const {
        // Uses the name journalNameFor gives, so the file sits where the named run's own journal
        // would be.
        return world.write("state/recovery/" + journalNameFor(sample.samplePath, run),
                           journalText({run, at, onDisk, sample}));
    }

    // The word as stored from the window, and on show.
    void store(int index, const WordEntry& word) {
        q.sample.entries[static_cast<std::size_t>(index)] = word;
        q.sample.lastIndex = std::max(q.sample.lastIndex, index);
        q.form.gloss.rows.resize(static_cast<std::size_t>(q.sample.lastIndex + 1));
        q.form.gloss.rows[static_cast<std::size_t>(index)] = word.gloss;
        showEntry(q, index);
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    std::string folder = world.path("state/recovery/");
};

TEST(Journal, FollowsTheUnsavedWorkUntilSaved) {
    JournalWorld w;
    keepJournal(w.q);
    // A fresh sample has nothing unsaved, so no journal is written.
    EXPECT_TRUE(w.files().empty()) << "nothing unsaved, no journal";

    w.store(0, {"cat", "kat", "tat", "", "", "", std::nullopt});
    keepJournal(w.q);
    ASSERT_EQ(w.files().size(), 1u);
    const std::string untitled = w.folder + w.files()[0];
    EXPECT_TRUE(w.files()[0].starts_with("untitled-"));
    auto back = readJournal(w.world.read(untitled), nullptr);
    ASSERT_TRUE(back);
    expectSameSample(back->sample, w.q.sample);

    // The second word rewrites the same journal rather than adding another.
    w.store(1, {"dog", "dog", "dOg", "", "barked", "", std::nullopt});
    keepJournal(w.q);
    back = readJournal(w.world.read(untitled), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sample.entries[1].remark, "barked");

    // Saved: the journal goes.
    const std::string path = w.world.path("data/kim.qen");
    w.world.dialogs.saveAnswers.push_back(path);
    w.world.messages.answers = {MessageAnswer::Yes};
    saveCommand(w.q);
    ASSERT_TRUE(fileExists(path));
    EXPECT_TRUE(w.files().empty());

    // Changed again: a journal under the sample's own name, holding its path.
    w.q.sample.entries[0].remark = "said twice";
    keepJournal(w.q);
    ASSERT_EQ(w.files().size(), 1u);
    // Once the sample has a path, its journal is named "sample-" instead of "untitled-".
    EXPECT_TRUE(w.files()[0].starts_with("sample-"));
    back = readJournal(w.world.read(w.folder + w.files()[0]), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sample.samplePath, path);
    // The identity of the file just saved goes into the journal, so a later run can tell whether
    // the file changed since then.
    EXPECT_EQ(back->onDisk, fileIdentity(path));

    // Changed back to what the file holds: nothing is unsaved any more.
    w.q.sample.entries[0].remark.clear();
    keepJournal(w.q);
    EXPECT_TRUE(w.files().empty());
}

TEST(Journal, AJournalThatCannotBeWrittenIsReportedOnce) {
    JournalWorld w;
    std::filesystem::remove_all(w.folder);
    // A file standing where the folder should be makes every write fail. Two calls with true show
    // one message, and the failure stays in safekeeping.problem.
    w.world.write("state/recovery", "a file where the folder was");
    w.store(0, {"cat", "kat", "tat", "", "", "", std::nullopt});
    keepJournal(w.q, true);
    keepJournal(w.q, true);
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(w.world.messages.shown[0].text.find("cannot be kept for recovery"),
              std::string::npos);
    EXPECT_FALSE(w.q.safekeeping.problem.empty());
}

TEST(Recovery, RestoresTheNewestWorkUnsavedAndSavesItToItsOwnFile) {
    JournalWorld w;
    const std::string path = w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
    // Another run opened kim.qen, changed a remark and added a word, then was killed.
    SampleDocument kim;
    kim.samplePath = path;
    kim.sampleTitle = "kim";
    kim.flagLine1 = kim.flagLine2 = "11";
    kim.dateLine = "Date of Sample: 5/2/2002";
    kim.formatMarker = "Quenlith";
    kim.codeLine = "P" + std::string(400, ' ');
    kim.lastIndex = 2;
    kim.currentIndex = 2;
    // The snapshot holds the word as the file had it, with the remark "said twice". The remark now
    // reads "said thrice", so word 1 counts as changed.
    kim.entries[0] = {"cat", "kat", "tat", "Problem", "said thrice", "catkattatProblemsaid twice",
                      std::nullopt};
    kim.entries[1] = {"dog", "dog", "dOg", "", "", "dogdogdOg", std::nullopt};
    kim.entries[2] = {"pig", "pIg", "pIk", "", "", "", std::nullopt};
    const std::string kept =
        w.leaveJournal("deadrun", kim, "2026-12-14T17:30:00.000Z", fileIdentity(path));
    SampleDocument older;
    older.entries[0] = {"hen", "hEn", "hEn", "", "", "", std::nullopt};
    const std::string olderJournal = w.leaveJournal("oldrun", older, "2026-12-13T09:00:00.000Z");

    // Of the two journals left, the newer one, written at 17:30, is offered. The question names
    // its path and its 3 words, since lastIndex is 2.
    EXPECT_TRUE(offerRecovery(w.q));

    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    const std::string question = w.world.messages.shown[0].text;
    EXPECT_NE(question.find(path), std::string::npos) << question;
    EXPECT_NE(question.find("3 words"), std::string::npos) << question;
    EXPECT_EQ(w.world.messages.shown[0].buttons, MessageButtons::YesNo);
    expectSameSample(w.q.sample, kim);
    EXPECT_EQ(w.q.form.caption, "Quenlith:  kim");
    EXPECT_EQ(w.q.form.gloss.rows, (std::vector<std::string>{"cat", "dog", "pig"}));
    EXPECT_EQ(w.q.form.gloss.text, "pig");
    w.q.sample.checkForChanges();
    // The restored words differ from what is on disk, so checkForChanges marks the work as
    // unsaved.
    EXPECT_EQ(w.q.sample.change, 1) << "restored work is unsaved";
    // The ended run's journal is now this run's; the older one waits for the next start.
    EXPECT_FALSE(fileExists(kept));
    EXPECT_TRUE(fileExists(olderJournal));
    EXPECT_EQ(w.files().size(), 2u);

    saveCommand(w.q);
    // Save writes to the recovered samplePath without a dialog. Afterwards only oldrun's journal
    // remains.
    EXPECT_TRUE(w.world.dialogs.saveRequests.empty()) << "saved to its own path";
    const std::string saved = w.world.read(path);
    EXPECT_NE(saved.find("cat,kat,tat,said thrice\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("pig,pIg,pIk,\r\n"), std::string::npos) << saved;
    EXPECT_EQ(w.files(), std::vector<std::string>{fileNamePart(olderJournal)});
}

TEST(Recovery, AnUntitledSampleAsksForANameAtSave) {
    JournalWorld w;
    SampleDocument untitled;
    untitled.entries[0] = {"cat", "kat", "tat", "", "", "", std::nullopt};
    // An untitled journal restores as "Untitled", and Save has to ask for a path before writing.
    w.leaveJournal("deadrun", untitled, "2026-12-14T17:30:00.000Z");
    ASSERT_TRUE(offerRecovery(w.q));
    EXPECT_EQ(w.q.form.caption, "Quenlith - Untitled");
    EXPECT_NE(w.world.messages.shown[0].text.find("an untitled sample"), std::string::npos);
    const std::string path = w.world.path("data/new.qen");
    w.world.dialogs.saveAnswers.push_back(path);
    saveCommand(w.q);
    ASSERT_EQ(w.world.dialogs.saveRequests.size(), 1u);
    EXPECT_NE(w.world.read(path).find("cat,kat,tat,\r\n"), std::string::npos);
    EXPECT_TRUE(w.files().empty());
}

TEST(Recovery, DiscardingAsksOnceMore) {
    using A = MessageAnswer;
    const struct {
        const char* name;
        std::vector<A> answers;
        bool restored;
        std::size_t questions;
    } cases[] = {
        {"discarded", {A::No, A::Yes}, false, 2},
        {"thought better of it", {A::No, A::No, A::Yes}, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JournalWorld w;
        SampleDocument untitled;
        untitled.entries[0] = {"cat", "kat", "tat", "", "", "", std::nullopt};
        const std::string journal = w.leaveJournal("deadrun", untitled, "2026-12-14T17:30:00Z");
        w.world.messages.answers = {c.answers.begin(), c.answers.end()};
        EXPECT_EQ(offerRecovery(w.q), c.restored);
        EXPECT_EQ(w.world.messages.shown.size(), c.questions);
        EXPECT_EQ(w.q.sample.entries[0].gloss, c.restored ? "cat" : "");
        // Whichever way it goes, the dead run's journal is gone. A restore leaves only this run's
        // journal.
        EXPECT_FALSE(fileExists(journal));
        EXPECT_EQ(w.files().size(), c.restored ? 1u : 0u);
    }
}

TEST(Recovery, AnUnreadableJournalIsSetAsideAndNamed) {
    JournalWorld w;
    // The unreadable journal is renamed with ".unreadable", its content kept, and the message
    // names its path and the reason. offerRecovery returns false because nothing was restored.
    const std::string broken = w.world.write("state/recovery/untitled-deadrun.journal", "garbage");
    EXPECT_FALSE(offerRecovery(w.q));
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    const std::string text = w.world.messages.shown[0].text;
    EXPECT_NE(text.find(broken), std::string::npos) << text;
    EXPECT_NE(text.find("not a recovery file"), std::string::npos) << text;
    EXPECT_FALSE(fileExists(broken));
    EXPECT_EQ(w.world.read(broken + ".unreadable"), "garbage");
    EXPECT_EQ(w.files(".unreadable").size(), 1u);
}

TEST(Recovery, TheWorkOfACopyStillRunningIsLeftAlone) {
    JournalWorld w;
    // A live instance lock for "liverun" marks its journal as belonging to a running copy. That
    // journal is skipped without a question until the lock is released.
    QLockFile running(QString::fromStdString(w.folder + "instance-liverun.lock"));
    ASSERT_TRUE(running.tryLock(0));
    SampleDocument untitled;
    untitled.entries[0] = {"cat", "kat", "tat", "", "", "", std::nullopt};
    const std::string journal = w.leaveJournal("liverun", untitled, "2026-12-14T17:30:00Z");
    EXPECT_FALSE(offerRecovery(w.q));
    EXPECT_TRUE(w.world.messages.shown.empty());
    EXPECT_TRUE(fileExists(journal));

    // Once that copy has ended, its work is offered.
    running.unlock();
    EXPECT_TRUE(offerRecovery(w.q));
}

// Another program writes the open sample; Save says so before anything is overwritten.
TEST(FileOnDisk, SaveAsksBeforeOverwritingAnotherProgramsChange) {
    using A = MessageAnswer;
    const struct {
        const char* name;
        A answer;
        bool overwritten;
        bool savedElsewhere;
    } cases[] = {{"cancel", A::Cancel, false, false},
                 {"overwrite", A::No, true, false},
                 {"keep both", A::Yes, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JournalWorld w;
        const std::string path =
            w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
        openRecentCommand(w.q, path);
        ASSERT_EQ(w.q.sample.samplePath, path);
        w.q.sample.entries[1].remark = "barked";
        showEntry(w.q, -1);

        std::string theirs = fixture("sample_worked_example.qen");
        theirs.replace(theirs.find("said twice"), 10, "said again");
        // The other program's write changes the file's content on disk after it was opened.
        ASSERT_TRUE(writeFileAtomically(path, theirs));
        const std::string elsewhere = w.world.path("data/kim-mine.qen");
        w.world.dialogs.saveAnswers.push_back(elsewhere);
        w.world.messages.answers = {c.answer};

        saveCommand(w.q);

        ASSERT_FALSE(w.world.messages.shown.empty());
        EXPECT_NE(w.world.messages.shown[0].text.find("changed by another program"),
                  std::string::npos);
        EXPECT_NE(w.world.messages.shown[0].text.find(path), std::string::npos);
        const std::string onDisk = w.world.read(path);
        EXPECT_EQ(onDisk.find("dog,dog,dOg,barked") != std::string::npos, c.overwritten);
        EXPECT_EQ(onDisk.find("said again") != std::string::npos, !c.overwritten);
        EXPECT_EQ(fileExists(elsewhere), c.savedElsewhere);
        if (c.savedElsewhere) {
            EXPECT_NE(w.world.read(elsewhere).find("dog,dog,dOg,barked"), std::string::npos);
            EXPECT_EQ(w.q.sample.samplePath, elsewhere);
        }
        // After an overwrite, the file's new state is recorded as this run's, so a second save
        // raises no question.
        if (c.overwritten) {
            // The file is this run's again: the next Save asks nothing.
            w.world.messages.shown.clear();
            w.q.sample.entries[1].remark = "growled";
            saveCommand(w.q);
            EXPECT_TRUE(w.world.messages.shown.empty());
        }
    }
}

// Untouched, or removed meanwhile (nothing of it to overwrite): Save writes without a question.
TEST(FileOnDisk, AnUntouchedOrRemovedFileIsSavedWithoutAQuestion) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "untouched");
        JournalWorld w;
        const std::string path =
            w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
        openRecentCommand(w.q, path);
        // A removed file has nothing to lose, so Save recreates it without asking.
        if (removed) std::filesystem::remove(path);
        w.q.sample.entries[1].remark = "barked";
        showEntry(w.q, -1);
        saveCommand(w.q);
        EXPECT_TRUE(w.world.messages.shown.empty());
        EXPECT_NE(w.world.read(path).find("dog,dog,dOg,barked"), std::string::npos);
    }
}

// Two copies of the program on one sample: the second is told, with the first one's process,
// and chooses how to open it.
TEST(SampleLock, ASecondCopyIsToldAndChooses) {
    using A = MessageAnswer;
    const struct {
        const char* name;
        A answer;
        bool opened;
        bool saveAsksForAName;
    } cases[] = {{"read-only", A::Yes, true, true},
                 {"anyway", A::No, true, false},
                 {"not at all", A::Cancel, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JournalWorld w;
        const std::string path =
            w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
        // The test process itself holds the lock, so the "other copy" named in the message is this
        // very process, identified by getpid.
        QLockFile otherCopy(QString::fromStdString(sampleLockPath(path)));
        ASSERT_TRUE(otherCopy.tryLock(0));
        w.world.messages.answers = {c.answer};

        openRecentCommand(w.q, path);

        ASSERT_EQ(w.world.messages.shown.size(), 1u);
        const std::string text = w.world.messages.shown[0].text;
        EXPECT_NE(text.find("already open in another copy"), std::string::npos) << text;
        EXPECT_NE(text.find("process " + std::to_string(getpid())), std::string::npos) << text;
        EXPECT_EQ(w.q.sample.samplePath, c.opened ? path : std::string());
        if (!c.opened) continue;

        w.q.sample.entries[1].remark = "barked";
        showEntry(w.q, -1);
        const std::string mine = w.world.path("data/kim-mine.qen");
        w.world.dialogs.saveAnswers.push_back(mine);
        saveCommand(w.q);
        EXPECT_EQ(w.world.dialogs.saveRequests.size(), c.saveAsksForAName ? 1u : 0u);
        EXPECT_EQ(w.world.read(path).find("barked") != std::string::npos, !c.saveAsksForAName);
        EXPECT_EQ(fileExists(mine), c.saveAsksForAName);
    }
}

TEST(SampleLock, ALockLeftByACopyThatEndedIsTakenOverSilently) {
    JournalWorld w;
    const std::string path = w.world.write("data/kim.qen", fixture("sample_worked_example.qen"));
    // A copy that ended without letting go of its lock (killed).
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(QString::fromStdString(sampleLockPath(path)));
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(fileExists(sampleLockPath(path)));

    openRecentCommand(w.q, path);
    EXPECT_TRUE(w.world.messages.shown.empty());
    EXPECT_EQ(w.q.sample.samplePath, path);

    // Now this run holds it: a second holder is refused.
    QLockFile another(QString::fromStdString(sampleLockPath(path)));
    // This run now holds the sample's lock, so another QLockFile cannot take it.
    EXPECT_FALSE(another.tryLock(0));
    // New lets it go.
    newCommand(w.q);
    // New releases the previous sample's lock, so the same lock can now be taken.
    EXPECT_TRUE(another.tryLock(0));
}

} // namespace
} // namespace quenlith
