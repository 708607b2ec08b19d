/*
 * Tests the Draft Transcriptions command from the Actions menu. The test swaps in a fake drafting
 * job with useDraftWork, and the fixture's destructor takes it out again. The command opens a
 * progress dialog and then a modal list of drafts, and the key press that starts it does not
 * return until they close. So each test first registers whenReady steps, which poll on a timer,
 * find the modal dialog with modal<D>() and act in it; only then does it press the keys.
 * DraftSample opens kim.qen through Ctrl+O with a queued answer. The tests cover accepting one
 * draft or all of them, confirming a draft, cancelling, a missing segment file, a failing job and
 * the real speech engine.
 */
#include "app/quenlith.h"
#include "app/speech/draft_commands.h"
#include "gui/data_entry_window.h"
#include "gui/draft_transcriptions_dialog.h"
#include "phonetic/ipa_map.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <thread>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Turns a stored code string into the IPA text that tables and fields show.
QString ipa(const std::string& codes) {
    return QString::fromStdU16String(ipaFromCodes(codes));
}

// Header lines written ahead of the word rows of each .qen here; each word row is gloss, target,
// transcription and remark, ending in CR LF.
const std::string kHeader = "111\r\n111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                            "Quenlith\r\n" +
                            std::string(401, ' ') + "\r\nir\r\n\r\n";

// What the fake engine hears: "cat" said as "tat", "dog" as "gog".
WordDraft heard(const SampleDocument& sample, int index) {
    // Keyed by gloss; at() throws for any gloss not listed, such as bed, which has no segment.
    static const std::map<std::string, std::string> said{
        {"cat", "tQt"}, {"dog", "gOg"}, {"fish", "fis"}};
    const WordEntry& entry = sample.entries[static_cast<std::size_t>(index)];
    WordDraft draft;
    draft.index = index;
    // The number is 1-based: index 0 is word 1.
    draft.number = index + 1;
    draft.gloss = entry.gloss;
    draft.target = entry.target;
    draft.draft = said.at(entry.gloss);
    // Shown as "80%" in the drafts list.
    draft.confidence = 0.8;
    return draft;
}

// Drafts the job's words as heard() says, reporting each; with `holdAfterFirst` it waits
// after the first word until the user cancels.
DraftWork fakeWork(int* calls, bool holdAfterFirst = false) {
    // Returns true both on finishing and on cancelling; a cancel is marked in result->cancelled,
    // and false with an error text is left for a failure.
    return [calls, holdAfterFirst](const DraftJob& job, DraftResult* result, std::string*,
                                   const DraftProgress& progress) {
        ++*calls;
        // Skipped words go to result->skipped; only the returned indices are drafted.
        const std::vector<int> words = wordsToDraft(job.sample, job.options, &result->skipped);
        const int total = static_cast<int>(words.size());
        for (int i = 0; i < total; ++i) {
            result->words.push_back(heard(job.sample, words[static_cast<std::size_t>(i)]));
            // progress gets the count of words done and the total, and returns false once the user
            // has cancelled.
            bool go = progress(i + 1, total);
            // Holds for up to 2000 × 5 ms, 10 s, and keeps asking progress so a cancel click is
            // seen; this matches whenReady's limit.
            for (int wait = 0; go && holdAfterFirst && wait < 2000; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                go = progress(i + 1, total);
            }
            // The draft already pushed stays in the result, so the cancel test finds one row
            // listed.
            if (!go) {
                result->cancelled = true;
                return true;
            }
        }
        return true;
    };
}

// Runs `step` every 10 ms until it says it is done: for the dialogs that a key press opens and
// waits in. After 10 s the modal dialog on show is closed and the test fails.
void whenReady(std::function<bool()> step) {
    // The timer ticks inside the modal dialog's own event loop while the test's key press is still
    // blocked. The clock is on the heap so that every copy of the lambda shares it, and it is
    // freed when the timer stops.
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, step] {
        // When late, the step is not run again; the test fails and the modal is closed so the
        // blocked key press can return.
        const bool late = clock->elapsed() > 10000;
        if (!late && !step()) return;
        if (late) {
            ADD_FAILURE() << "the dialog waited for never came";
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        }
        timer->stop();
        timer->deleteLater();
        delete clock;
    });
    timer->start(10);
}

// The modal dialog on show when it is a D, made the active window for the keys that follow.
template <class D> D* modal() {
    // Null when no modal is open or it is of another type, so the step returns false and the timer
    // tries again.
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (dialog && QApplication::activeWindow() != dialog) {
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    return dialog;
}

// The window with kim.qen open: cat (a Remark), dog, fish (its Transcription typed) and bed;
// the first three have segments of rec.wav when `segments` is set.
struct DraftSample {
    explicit DraftSample(bool segments = true) {
        samplePath = world.write("data/kim.qen", kHeader + "cat,kQt,,said once\r\ndog,dOg,,\r\n"
                                                           "fish,fiS,fis,\r\nbed,bEd,,\r\n");
        world.write("data/rec.wav", "RIFF");
        if (segments)
            world.write("data/kim.qseg", "recording\trec.wav\n1\tcat\t100\t400\n"
                                         "2\tdog\t600\t900\n3\tfish\t1000\t1300\n");
        // Set before the sample opens; the destructor puts back an empty job so later tests do not
        // inherit this one.
        useDraftWork(fakeWork(&calls));
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The queued answer is the file that Ctrl+O in the Gloss field opens.
        world.dialogs.openAnswers.push_back(samplePath);
        QTest::keyClick(field("Gloss"), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(q.sample.samplePath, samplePath);
        // Cleared so each test counts only its own messages.
        world.messages.shown.clear();
    }
    ~DraftSample() { useDraftWork({}); }

    QComboBox* field(const char* name) { return find<QComboBox>(window, name); }
    QAction* action(const char* name) {
        return window.findChild<QAction*>(QString::fromUtf8(name));
    }
    // Actions, then the item's accelerator letter, as a user picks it from the keyboard.
    void actionsMenuItem(Qt::Key letter) {
        // Alt+T leaves the Actions menu open as the active popup for the letter that follows.
        QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, letter);
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    // Declared after world and q, and members are built in declaration order, so q exists when the
    // window takes it.
    DataEntryWindow window{q};
    std::string samplePath;
    int calls = 0;
};

// A cell's text, from the drafts list and the sample table alike (the table is a view on a model).
QString cell(QTableView* table, int row, int column) {
    // Read through the model, so it works for the QTableWidget drafts list as well as the sample
    // table's model.
    return table->model()->index(row, column).data().toString();
}

// Covers accepting one draft, then all the rest, then saving, marking in the sample table and
// confirming the word on show.
TEST(DraftTranscriptionsWindow, AcceptsOneThenAllIntoEmptyTranscriptionsOnly) {
    DraftSample s;
    // ConfirmDraft is disabled while the word on show is not a draft.
    QAction* draft = s.action("DraftTranscriptions");
    ASSERT_NE(draft, nullptr);
    EXPECT_TRUE(draft->isEnabled());
    EXPECT_FALSE(s.action("ConfirmDraft")->isEnabled());
    // Typed into the word on show and not stored: the command stores it first.
    QTest::keyClick(s.field("remarkfield"), Qt::Key_End);
    // The remark later reads "(draft) said once again", so the command stored this edit before
    // accepting added its prefix.
    QTest::keyClicks(s.field("remarkfield"), QStringLiteral(" again"));

    bool seen = false;
    // Registered before the menu key, because that key press blocks until the drafts dialog
    // closes.
    whenReady([&] {
        auto* dialog = modal<DraftTranscriptionsDialog>();
        if (!dialog) return false;
        seen = true;
        auto* table = find<QTableWidget>(*dialog, "drafts");
        auto* accept = find<QPushButton>(*dialog, "acceptDraft");
        auto* acceptAll = find<QPushButton>(*dialog, "acceptAllDrafts");
        // Three rows for the three segmented words; bed has no segment.
        EXPECT_EQ(table->rowCount(), 3);
        EXPECT_EQ(cell(table, 0, 1), QStringLiteral("cat"));
        EXPECT_EQ(cell(table, 0, 2), ipa("kQt"));
        EXPECT_EQ(cell(table, 0, 3), ipa("tQt"));
        EXPECT_EQ(cell(table, 0, 4), QStringLiteral("80%"));
        // The fish row notes that its transcription was already typed; cat's note stays empty
        // until it is accepted.
        EXPECT_TRUE(cell(table, 2, 5).contains(QStringLiteral("typed already")))
            << cell(table, 2, 5).toStdString();
        EXPECT_TRUE(cell(table, 0, 5).isEmpty());

        // The first row is selected: Accept takes its draft alone.
        QTest::mouseClick(accept, Qt::LeftButton);
        // Only entry 0 takes the draft, and its remark gains the "(draft) " prefix.
        EXPECT_EQ(s.q.sample.entries[0].transcription, "tQt");
        EXPECT_EQ(s.q.sample.entries[0].remark, "(draft) said once again");
        EXPECT_EQ(s.q.sample.entries[1].transcription, "");
        EXPECT_TRUE(cell(table, 0, 5).contains(QStringLiteral("accepted")));
        // An accepted draft counts as an unsaved change.
        EXPECT_TRUE(s.window.isWindowModified());

        // The typed word's row: nothing to accept there.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(2, 1)).center());
        // Accept is disabled on the typed row, while Accept All still has dog to take.
        EXPECT_FALSE(accept->isEnabled());
        EXPECT_TRUE(acceptAll->isEnabled());
        QTest::mouseClick(acceptAll, Qt::LeftButton);
        // Accept All fills dog only: fish keeps its typed "fis" and gets no draft mark.
        EXPECT_EQ(s.q.sample.entries[1].transcription, "gOg");
        EXPECT_EQ(s.q.sample.entries[1].remark, "(draft)");
        EXPECT_EQ(s.q.sample.entries[2].transcription, "fis");
        EXPECT_EQ(s.q.sample.entries[2].remark, "");
        // With nothing left to accept, Accept All is disabled.
        EXPECT_FALSE(acceptAll->isEnabled());
        // Escape closes the dialog and lets the menu key press at the next step return.
        QTest::keyClick(table, Qt::Key_Escape);
        return true;
    });
    s.actionsMenuItem(Qt::Key_T);
    ASSERT_TRUE(seen);
    // The job ran once.
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The word on show is the one in the sample, and may be confirmed.
    EXPECT_EQ(s.field("Transcription")->currentText(), ipa("tQt"));
    // The form shows the accepted draft for cat, word 0.
    EXPECT_EQ(s.field("remarkfield")->currentText(), QStringLiteral("(draft) said once again"));
    EXPECT_TRUE(s.action("ConfirmDraft")->isEnabled());

    // The sample table marks the drafts.
    QApplication::setActiveWindow(&s.window);
    // The window is made active again before Ctrl+T, since the drafts dialog was the active
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));
    // Ctrl+T opens the sample table; its column 6 carries the draft mark for cat and dog only.
    QTest::keyClick(&s.window, Qt::Key_T, Qt::ControlModifier);
    auto* table = find<QTableView>(s.window, "SampleTable");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(cell(table, 0, 6).contains(QStringLiteral("draft"))) << cell(table, 0, 6).toStdString();
    EXPECT_TRUE(cell(table, 1, 6).contains(QStringLiteral("draft")));
    EXPECT_FALSE(cell(table, 2, 6).contains(QStringLiteral("draft")));
    // Made active again after the table so that Ctrl+S reaches the main window.
    QApplication::setActiveWindow(&s.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));

    // Saving clears the modified flag and writes transcriptions and remarks into the word rows.
    QTest::keyClick(s.field("Gloss"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(s.window.isWindowModified());
    const std::string saved = s.world.read(s.samplePath);
    EXPECT_NE(saved.find("cat,kQt,tQt,(draft) said once again\r\ndog,dOg,gOg,(draft)\r\n"
                         "fish,fiS,fis,\r\n"),
              std::string::npos)
        << saved;

    // Confirming takes the mark off the word on show, keeping its Transcription and Remark.
    s.actionsMenuItem(Qt::Key_O);
    // The prefix comes off entry 0 only; dog keeps its mark.
    EXPECT_EQ(s.q.sample.entries[0].remark, "said once again");
    EXPECT_EQ(s.q.sample.entries[0].transcription, "tQt");
    EXPECT_EQ(s.field("remarkfield")->currentText(), QStringLiteral("said once again"));
    EXPECT_EQ(s.q.sample.entries[1].remark, "(draft)");
    EXPECT_TRUE(s.window.isWindowModified());
    // Disabled again, as the word on show is no longer a draft.
    EXPECT_FALSE(s.action("ConfirmDraft")->isEnabled());
}

// A cancel after the first word keeps that draft in the list, but closing without accepting leaves
// the sample unchanged.
TEST(DraftTranscriptionsWindow, CancelThenCloseLeavesTheSampleAsItWas) {
    DraftSample s;
    // The holding job replaces the fixture's, so the cancel can land while word 2 is waiting.
    useDraftWork(fakeWork(&s.calls, true));
    bool cancelled = false, listed = false;
    whenReady([&] {
        auto* progress = modal<QProgressDialog>();
        // Waits for the label of the second word, which comes once the first word has been
        // reported.
        if (!progress || !progress->labelText().contains(QStringLiteral("word 2 of 3")))
            return false;
        // The progress dialog's push button is taken as its cancel button.
        auto* cancel = progress->findChild<QPushButton*>();
        EXPECT_NE(cancel, nullptr);
        if (cancel) QTest::mouseClick(cancel, Qt::LeftButton);
        cancelled = true;
        return true;
    });
    // Registered at the same time as the cancel step; it keeps returning false until the drafts
    // dialog is the modal on show.
    whenReady([&] {
        auto* dialog = modal<DraftTranscriptionsDialog>();
        if (!dialog) return false;
        listed = true;
        // The draft made before the cancel is kept and listed.
        EXPECT_EQ(find<QTableWidget>(*dialog, "drafts")->rowCount(), 1);
        // The summary says the run was stopped.
        EXPECT_TRUE(find<QLabel>(*dialog, "summary")->text().contains(QStringLiteral("Stopped")));
        QTest::keyClick(dialog, Qt::Key_Escape);
        return true;
    });
    s.actionsMenuItem(Qt::Key_T);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(listed);
    // Nothing was accepted: the first two entries keep empty transcriptions, carry no draft mark
    // and show no change.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.q.sample.entries[static_cast<std::size_t>(i)].transcription, "");
        EXPECT_FALSE(s.q.sample.entries[static_cast<std::size_t>(i)].remark.starts_with("(draft)"));
    }
    EXPECT_EQ(s.q.sample.change, 0);
    EXPECT_FALSE(s.window.isWindowModified());
}

TEST(DraftTranscriptionsWindow, NeedsARecordingWithSegmentedWords) {
    DraftSample s(false);
    // Without a segment file the item is disabled, and choosing it still starts no job and opens
    // no dialog.
    EXPECT_FALSE(s.action("DraftTranscriptions")->isEnabled());
    s.actionsMenuItem(Qt::Key_T);
    QApplication::processEvents();
    EXPECT_EQ(s.calls, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(DraftTranscriptionsWindow, AFailureIsSaidAndChangesNothing) {
    DraftSample s;
    // The job fails with an error text; the command shows it as one message and leaves the sample
    // unmodified.
    useDraftWork([](const DraftJob&, DraftResult*, std::string* error, const DraftProgress&) {
        *error = "/usr/share/pocketsphinx/model/en-us/en-us/mdef is missing: install Debian's "
                 "package pocketsphinx-en-us";
        return false;
    });
    s.actionsMenuItem(Qt::Key_T);
    ASSERT_EQ(s.world.messages.shown.size(), 1u);
    EXPECT_NE(s.world.messages.shown[0].text.find("mdef is missing"), std::string::npos);
    EXPECT_FALSE(s.window.isWindowModified());
}

// The real speech engine on a word made with espeak-ng: "red" said as "wed".
TEST(DraftTranscriptionsWindow, TheSpeechEngineDraftsARecordedWord) {
    // Skipped unless espeak-ng, sox and the speech model are present.
    if (std::system("command -v espeak-ng >/dev/null && command -v sox >/dev/null") != 0 ||
        !missingSpeechModel(kSpeechModelFolder).empty())
        GTEST_SKIP() << "needs espeak-ng, sox and pocketsphinx-en-us (setup.sh installs them)";
    FakeWorld world;
    const std::string folder = world.path("data/");
    world.write("data/kim.qen", kHeader + "red,rEd,,\r\n");
    // Builds rec.wav as half a second of silence, the spoken word and another half second of
    // silence, at 22050 Hz, mono, 16-bit, and writes the word's length in seconds to the file
    // named length.
    const std::string make = "cd '" + folder + "' && espeak-ng -v en-us -w said.wav wed && "
                             "sox -n -r 22050 -c 1 -b 16 gap.wav trim 0 0.5 && "
                             "sox said.wav -r 22050 -c 1 -b 16 word.wav && "
                             "sox gap.wav word.wav gap.wav rec.wav && soxi -D word.wav >length";
    ASSERT_EQ(std::system((make + " 2>/dev/null").c_str()), 0);
    // Seconds become whole milliseconds, so the segment runs from 500 ms to 500 plus the length,
    // just after the leading silence.
    const long long length = std::llround(std::stod(world.read(folder + "length")) * 1000);
    world.write("data/kim.qseg", "recording\trec.wav\n1\tred\t500\t" +
                                     std::to_string(500 + length) + "\n");
    Quenlith& q = *world.q;
    DataEntryWindow window{q};
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    world.dialogs.openAnswers.push_back(folder + "kim.qen");
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    world.messages.shown.clear();

    QString drafted;
    whenReady([&] {
        auto* dialog = modal<DraftTranscriptionsDialog>();
        if (!dialog) return false;
        drafted = cell(find<QTableWidget>(*dialog, "drafts"), 0, 3);
        QTest::mouseClick(find<QPushButton>(*dialog, "acceptAllDrafts"), Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Escape);
        return true;
    });
    // Actions, then T, typed straight into the open popup menu.
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_T);
    EXPECT_TRUE(world.messages.texts().empty());
    // The engine heard the recorded "wed", and Accept All stored it in the word's transcription.
    EXPECT_EQ(drafted, ipa("wEd"));
    EXPECT_EQ(q.sample.entries[0].transcription, "wEd");
}

} // namespace
} // namespace quenlith
