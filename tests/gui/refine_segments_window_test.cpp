/*
 * Drives the real main window end to end to check that refining word segments by forced alignment
 * changes the sample only when the dialog is accepted. SpokenWindow builds a fake world, speaks
 * three words into a recording whose join times are known, and opens the sample and then the
 * recording through File menu actions that read queued dialog answers. It then sets segments whose
 * inner boundaries miss the spoken joins. refineByKeys queues work that runs inside the modal
 * dialog's own loop before it opens the dialog from the keyboard, so each test can inspect and
 * close the dialog.
 */
#include "app/audio/sound_file_decoder.h"
#include "app/quenlith.h"
#include "app/speech/speech_engine.h"
#include "gui/data_entry_window.h"
#include "gui/refine_segments_dialog.h"
#include "kt/segment_file.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"
#include "support/spoken_words.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Codes: I ɪ, S ʃ, \xC3 ʌ.
const std::string kSample = "111\r\n111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                            "Quenlith\r\n" +
                            std::string(kMaxEntries, ' ') +
                            "\r\nir\r\n\r\n"
                            "fish,fIS,fIS,\r\nsun,s\xC3n,t\xC3n,\r\nbig,bIg,bIg,\r\n";

// The main window with "fish sun big" said without a pause (espeak-ng), the sample and the
// recording opened through the File menu, and the segments split wrongly between the words.
struct SpokenWindow {
    // Builds the whole scene in order: the folder, the decoder, the sample file and the recording
    // must exist before the File actions that open them are triggered.
    SpokenWindow() {
        world.useKtFolder();
        q.audio.decoder = &decoder;
        const std::string sample = world.write("data/kim.qen", kSample);
        const std::string recording = world.path("data/rec.wav");
        spoken = testing::speakWords(world.path("data"), {"fish", "sun", "big"}, 300, recording);
        // The four joins are the start of fish, the two word joins and the end of big. EXPECT is
        // used because gtest's fatal assertions cannot be used in a constructor.
        EXPECT_EQ(spoken.joinsMs.size(), 4U) << "espeak-ng or sox failed";
        // The fake audio reports the same length as the spoken recording.
        world.audio.lengthMs = spoken.endMs();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Each answer is queued before its action, so the fake open dialog returns that path.
        world.dialogs.openAnswers.push_back(sample);
        trigger("SelectDataFile");
        world.dialogs.openAnswers.push_back(recording);
        trigger("SelectAudioFile");
        // Without four joins the indexing below would run past the end of the vector, so the wrong
        // segments stay unset and the tests' size checks fail.
        if (spoken.joinsMs.size() != 4) return;
        const std::vector<long long>& at = spoken.joinsMs;
        window.runHandler([&] {
            // Outer bounds stay on the spoken start and end; the first inner boundary is 150 ms
            // late and the second 120 ms early. With joins 0, 600, 1100 and 1700 this gives
            // {0,750}, {750,980} and {980,1700}.
            wrong = {{at[0], at[1] + 150}, {at[1] + 150, at[2] - 120}, {at[2] - 120, at[3]}};
            for (std::size_t i = 0; i < 3; ++i)
                q.sample.entries[i].segment = wrong[i];
        });
    }
    void trigger(const char* action) {
        window.findChild<QAction*>(QString::fromUtf8(action))->trigger();
    }
    // Actions (Alt+T), Refine segments by forced alignment (O), as the keyboard reaches it;
    // `inDialog` runs in the dialog's loop.
    void refineByKeys(const std::function<void(RefineSegmentsDialog&)>& inDialog) {
        // A zero-delay timer fires only once an event loop runs, which here is the modal dialog's
        // loop. Capturing inDialog by reference holds because the key click below does not return
        // until that loop ends.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<RefineSegmentsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            inDialog(*dialog);
        });
        // Alt+T opens the Actions menu as a popup, which the next key must reach.
        QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_B);
    }
    std::vector<Segment> segments() const {
        std::vector<Segment> out;
        for (std::size_t i = 0; i < 3; ++i)
            out.push_back(q.sample.entries[i].segment.value_or(Segment{}));
        return out;
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    SoundFileDecoder decoder;
    DataEntryWindow window{q};
    testing::SpokenWords spoken;
    std::vector<Segment> wrong;
};

QPushButton* okOf(RefineSegmentsDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

TEST(RefineSegmentsWindow, TheMovesShowAndAreTakenOnlyWithReturn) {
    if (!missingSpeechModel(kSpeechModelFolder).empty()) GTEST_SKIP() << "no speech model";
    ASSERT_TRUE(testing::canSpeakWords()) << "espeak-ng and sox are needed";
    // Each pass builds a fresh window, so Escape and Return start from the same wrong segments.
    for (const bool take : {false, true}) {
        SCOPED_TRACE(take ? "Return" : "Escape");
        SpokenWindow w;
        ASSERT_EQ(w.wrong.size(), 3U);
        EXPECT_FALSE(w.window.isWindowModified());
        int rows = -1;
        w.refineByKeys([&](RefineSegmentsDialog& dialog) {
            QPushButton* ok = okOf(dialog);
            // Alignment can take up to two minutes; OK becomes enabled only once the moves are
            // ready.
            ASSERT_TRUE(QTest::qWaitFor([&] { return ok->isEnabled(); }, 120000));
            rows = find<QTableWidget>(dialog, "changes")->rowCount();
            QTest::keyClick(&dialog, take ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(rows, 3) << "fish's end, sun's start and end, big's start";
        if (!take) {
            // Escape leaves the segments exactly as they were set and the window unmodified.
            EXPECT_EQ(w.segments(), w.wrong);
            EXPECT_FALSE(w.window.isWindowModified());
            continue;
        }
        const std::vector<Segment> after = w.segments();
        const std::vector<long long>& at = w.spoken.joinsMs;
        // The outer bounds must stay exact, while the two moved inner boundaries only need to land
        // within 50 ms of the spoken joins.
        EXPECT_EQ(after.front().startMs, at[0]);
        EXPECT_EQ(after.back().endMs, at[3]);
        EXPECT_NEAR(after[0].endMs, at[1], 50);
        EXPECT_NEAR(after[2].startMs, at[2], 50);
        EXPECT_TRUE(w.window.isWindowModified());

        // Save (Ctrl+S, in the window active again) keeps them beside the sample.
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        // The segments are saved beside the sample as data/kim.qseg. Any message texts are printed
        // if the window still reports changes.
        QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(w.window.isWindowModified()) << ::testing::PrintToString(w.world.messages.texts());
        const auto file = readSegmentFile(w.world.read(w.world.path("data/kim.qseg")));
        ASSERT_TRUE(file.ok());
        std::vector<Segment> saved;
        for (const SegmentLine& line : file->lines)
            saved.push_back(line.span);
        EXPECT_EQ(saved, after);
    }
}

TEST(RefineSegmentsWindow, EscapeWhileAligningLeavesTheSegments) {
    if (!missingSpeechModel(kSpeechModelFolder).empty()) GTEST_SKIP() << "no speech model";
    ASSERT_TRUE(testing::canSpeakWords()) << "espeak-ng and sox are needed";
    SpokenWindow w;
    ASSERT_EQ(w.wrong.size(), 3U);
    bool running = false;
    w.refineByKeys([&](RefineSegmentsDialog& dialog) {
        // The check runs on the first turn of the dialog's loop, before alignment can finish, so
        // OK is still disabled and the progress widget is shown.
        running = !okOf(dialog)->isEnabled() &&
                  find<QWidget>(dialog, "progress")->isVisible();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(running);
    // Escape closed the dialog, so no modal widget remains.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(w.segments(), w.wrong);
    EXPECT_FALSE(w.window.isWindowModified());
}

TEST(RefineSegmentsWindow, WithoutARecordingItSaysSoAndOpensNothing) {
    // No recording is opened, so the action is triggered directly and must stop at a message.
    FakeWorld world;
    DataEntryWindow window(*world.q);
    window.show();
    window.findChild<QAction*>(QStringLiteral("RefineSegments"))->trigger();
    EXPECT_EQ(world.messages.texts(),
              (std::vector<std::string>{"Open the recording first (File, Open Audio File)."}));
    EXPECT_EQ(window.findChild<RefineSegmentsDialog*>(), nullptr);
}

} // namespace
} // namespace quenlith
