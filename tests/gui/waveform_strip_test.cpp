/*
 * Drives the main data-entry window with a real sound decoder on top of the faked platform to
 * check the waveform strip. It covers how the strip appears with a recording, and how clicks,
 * drags, wheel turns and the F7 to F11 keys become play positions, selections and word segments.
 * It also checks that the sample table and the time display follow those changes. StripWindow
 * opens a three-word sample and then a recording through the File menu actions, in that order. The
 * helpers drag and giveTwoSegments build on it to set up segments before each check. Times are
 * compared within about 15 ms because every position passes through whole pixels.
 */
#include "app/audio/audio_review.h"
#include "app/audio/recording.h"
#include "app/audio/segments.h"
#include "app/audio/sound_file_decoder.h"
#include "app/quenlith.h"
#include "app/sample/sample_commands.h"
#include "gui/data_entry_window.h"
#include "gui/propose_segments_dialog.h"
#include "gui/waveform_strip_widget.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"
#include "support/recordings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Three words: cat's second and third fields agree, while dog's and fish's differ, which the
// sample table later shows as "differs". The padding line is built from kMaxEntries, so this is a
// runtime std::string rather than a literal.
const std::string kSample = "111\r\n111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                            "Quenlith\r\n" +
                            std::string(kMaxEntries, ' ') +
                            "\r\nir\r\n\r\n"
                            "cat,kat,kat,\r\ndog,dog,dOg,\r\nfish,fiS,fis,\r\n";

// The main window with a three-word sample and a 4-second recording of three tones, opened
// through the File menu as the user opens them.
struct StripWindow {
    // Order matters. The decoder and the fake recording length are in place before SelectAudioFile
    // runs, so the envelope the strip draws can be built as the recording opens. The sample is
    // opened first, so the recording's segments have words to belong to.
    StripWindow() {
        world.useKtFolder();
        q.audio.decoder = &decoder;
        world.audio.lengthMs = 4000;
        const std::string sample = world.write("data/kim.qen", kSample);
        recording = world.path("data/rec.wav");
        const std::string folder = world.path("data/");
        // The tones are written before the File menu opens the recording, so the decoder reads a
        // real sound file.
        EXPECT_TRUE(testing::writeThreeTones(folder, recording, "0.4"));
        window.show();
        // Each queued open answer is taken by the file dialog of the action triggered right after
        // it, so pushes and triggers must stay paired.
        world.dialogs.openAnswers.push_back(sample);
        trigger("SelectDataFile");
        world.dialogs.openAnswers.push_back(recording);
        trigger("SelectAudioFile");
    }
    // Triggers the menu action by its object name, the same path a menu click takes. The name must
    // match an existing QAction.
    void trigger(const char* action) {
        window.findChild<QAction*>(QString::fromUtf8(action))->trigger();
    }
    WaveformStrip* strip() { return find<WaveformStrip>(window, "waveform"); }
    // Maps a time to a point on the strip through the view's xAt, truncated to a whole pixel at a
    // fixed height of 60. That truncation is why the checks below allow a few milliseconds either
    // way.
    QPoint at(double ms) { return {static_cast<int>(strip()->view().xAt(ms)), 60}; }
    // The Gloss line edit is where the segment, play and step keys are sent, as a user would press
    // them while typing.
    QWidget* gloss() { return find<QComboBox>(window, "Gloss")->lineEdit(); }

    FakeWorld world;
    Quenlith& q = *world.q;
    SoundFileDecoder decoder;
    DataEntryWindow window{q};
    std::string recording;
};

// The first window, on its own FakeWorld, measures the form with no recording. StripWindow must
// then be at least 100 pixels taller, and closing the audio file must give back exactly that
// height.
TEST(WaveformStrip, AppearsWithTheRecordingAndGrowsTheWindow) {
    FakeWorld world;
    DataEntryWindow window(*world.q);
    const int formHeight = window.height();
    EXPECT_TRUE(find<QWidget>(window, "waveformPanel")->isHidden());

    StripWindow w;
    ASSERT_TRUE(w.q.audio.envelope);
    EXPECT_FALSE(find<QWidget>(w.window, "waveformPanel")->isHidden());
    EXPECT_GE(w.window.height(), formHeight + 100);
    // 3999 of the 4000 ms set in StripWindow, so the first view fits the whole recording.
    EXPECT_GE(w.strip()->view().visibleMs(), 3999) << "the whole recording is on show";

    w.trigger("CloseAudioFile");
    EXPECT_TRUE(find<QWidget>(w.window, "waveformPanel")->isHidden());
    EXPECT_EQ(w.window.height(), formHeight);
}

// A click moves both the program's play position and the fake device's start. A drag makes a
// selection, and F9 turns it into word 1's segment.
TEST(WaveformStrip, ClickDragAndKeysSetTheShownWordsSegment) {
    StripWindow w;
    QTest::mouseClick(w.strip(), Qt::LeftButton, {}, w.at(2000));
    EXPECT_NEAR(static_cast<double>(w.q.audio.playPositionMs), 2000, 15);
    EXPECT_EQ(w.world.audio.fromMs, w.q.audio.playPositionMs);

    // Drag from 0.5 s to 0.9 s, then F9 in the Gloss field.
    QTest::mousePress(w.strip(), Qt::LeftButton, {}, w.at(500));
    QTest::mouseMove(w.strip(), w.at(700));
    QTest::mouseRelease(w.strip(), Qt::LeftButton, {}, w.at(900));
    ASSERT_TRUE(w.q.audio.selection);
    QTest::keyClick(w.gloss(), Qt::Key_F9);
    ASSERT_TRUE(w.q.sample.entries[0].segment);
    EXPECT_NEAR(static_cast<double>(w.q.sample.entries[0].segment->startMs), 500, 15);
    EXPECT_NEAR(static_cast<double>(w.q.sample.entries[0].segment->endMs), 900, 15);

    // Shift+F9 moves its end to the play position.
    QTest::mouseClick(w.strip(), Qt::LeftButton, {}, w.at(1000));
    QTest::keyClick(w.gloss(), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_NEAR(static_cast<double>(w.q.sample.entries[0].segment->endMs), 1000, 15);

    // F11 plays it from its start.
    w.world.audio.commands.clear();
    QTest::keyClick(w.gloss(), Qt::Key_F11);
    // Stop comes before Play, so a sound already playing never overlaps the segment.
    EXPECT_EQ(w.world.audio.commands, (std::vector<std::string>{"Stop", "Play"}));
    EXPECT_EQ(w.world.audio.fromMs, w.q.sample.entries[0].segment->startMs);
}

// A wheel delta of 360 is three notches of 120. Zoom must be anchored at the pointer: the time
// under x stays within 1 ms while msPerPixel falls below two thirds of its old value.
TEST(WaveformStrip, WheelZoomsAroundThePointerWithAScrollBar) {
    StripWindow w;
    const double before = w.strip()->view().msPerPixel;
    const QPoint pointer = w.at(3000);
    const double under = w.strip()->view().msAt(pointer.x());
    QWheelEvent wheel(pointer, w.strip()->mapToGlobal(pointer), {}, QPoint(0, 360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.strip(), &wheel);
    EXPECT_LT(w.strip()->view().msPerPixel, before / 1.5);
    EXPECT_NEAR(w.strip()->view().msAt(pointer.x()), under, 1);
    QScrollBar* scroll = find<QScrollBar>(w.window, "waveformScroll");
    EXPECT_TRUE(scroll->isVisible());
    // Once zoomed, the scroll bar drives the view's first shown time directly.
    scroll->setValue(0);
    EXPECT_DOUBLE_EQ(w.strip()->view().firstMs, 0);
}

// The loop runs Cancel, then Ok, each with a fresh window.
TEST(WaveformStrip, ProposedSegmentsAreTakenOnlyWithOk) {
    for (bool ok : {false, true}) {
        StripWindow w;
        // The zero-delay timer fires inside the modal dialog's event loop, after trigger has
        // opened it, so the lambda finds it as the active modal widget and clicks a button. It
        // expects one proposed row per word.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ProposeSegmentsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(find<QTableWidget>(*dialog, "proposal")->rowCount(), 3);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        w.trigger("ProposeSegments");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.q.sample.entries[static_cast<std::size_t>(i)].segment.has_value(), ok) << i;
        if (ok) {
            // Only the third tone's start is checked; it lies near 2.9 s.
            EXPECT_NEAR(static_cast<double>(w.q.sample.entries[2].segment->startMs), 2900, 20);
        }
    }
}

// The window has no recording open, yet every segment action exists with its caption and keyboard
// hint, and is enabled.
TEST(WaveformStrip, SegmentCommandsAreInTheActionsMenu) {
    FakeWorld world;
    DataEntryWindow window(*world.q);
    for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
             {"SetSegmentStart", "Set word segment &start (F9)"},
             {"SetSegmentEnd", "Set word segment &end (Shift+F9)"},
             {"PlaySegment", "&Play word segment (F11)"},
             {"ProposeSegments", "P&ropose segments from pauses..."},
             {"SaveWordClips", "Save word &clips"}}) {
        auto* action = window.findChild<QAction*>(QString::fromUtf8(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), QString::fromUtf8(caption));
        EXPECT_TRUE(action->isEnabled()) << name;
    }
}

// Drags with the mouse from `from` to `to` milliseconds.
void drag(StripWindow& w, double from, double to) {
    QTest::mousePress(w.strip(), Qt::LeftButton, {}, w.at(from));
    QTest::mouseMove(w.strip(), w.at((from + to) / 2));
    QTest::mouseMove(w.strip(), w.at(to));
    QTest::mouseRelease(w.strip(), Qt::LeftButton, {}, w.at(to));
}

// Word 1 gets 0.5-0.9 s by a selection and F9; word 2 has 1.7-2.1 s.
void giveTwoSegments(StripWindow& w) {
    // Word 1 gets its segment through the interface, while word 2's is written straight into the
    // sample. sync then has the strip take up a segment it did not set itself.
    drag(w, 500, 900);
    QTest::keyClick(w.gloss(), Qt::Key_F9);
    w.q.sample.entries[1].segment = Segment{1700, 2100};
    w.strip()->sync();
}

// The sample table follows what is done to the words without being refilled: a remark typed
// and stored with Enter changes that word's row alone, and the clips Actions > Save word clips
// writes show on their words' rows.
TEST(SampleTableWindow, FollowsAStoredEditAndNewClips) {
    StripWindow w;
    giveTwoSegments(w);
    QTest::keyClick(w.gloss(), Qt::Key_T, Qt::ControlModifier);
    auto* table = w.window.findChild<QTableView*>(QStringLiteral("SampleTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    QAbstractItemModel* model = table->model();
    auto cell = [model](int row, int column) {
        return model->index(row, column).data().toString();
    };
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(cell(0, 6), QStringLiteral("segment"));

    // The spies show the model reports a stored edit as a change to one row, never as a reset or
    // inserted rows.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    // The table opened its own window, so the main window is made active again before the click in
    // the remark field.
    w.window.activateWindow();
    auto* remark = find<QComboBox>(w.window, "remarkfield");
    QTest::mouseClick(remark->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(remark, QStringLiteral("said twice"));
    // Typed letters are not stored until Enter, so the table does not change yet.
    EXPECT_EQ(changed.count(), 0) << "nothing stored yet";
    QTest::keyClick(remark, Qt::Key_Return);
    EXPECT_EQ(cell(0, 5), QStringLiteral("said twice"));
    ASSERT_EQ(changed.count(), 1);
    // Both corners of the one dataChanged signal are row 0, so only word 1's row was repainted.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 0);
    EXPECT_EQ(reset.count() + inserted.count(), 0);

    w.trigger("SaveWordClips");
    // Clips are written only for words with a segment. Words 1 and 2 gain "clip", and word 3,
    // which has none, keeps "differs" alone.
    EXPECT_EQ(cell(0, 6), QStringLiteral("clip, segment"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("differs, clip, segment"));
    EXPECT_EQ(cell(2, 6), QStringLiteral("differs"));
}

// Word 1 has 500-900 ms and word 2 has 1700-2100 ms. A press on an edge moves that edge, and a
// press inside selects. Example: the end dragged to 2500 stops at word 2's start, 1700. A start
// dragged past the end stops 1 ms before it, at 899.
TEST(WaveformStrip, DraggingASegmentEdgeMovesItUpToItsNeighbour) {
    struct Case {
        const char* name;
        double from, to;
        Segment expected;
        bool selects;
    };
    const Case cases[] = {
        {"end later", 900, 1200, {500, 1200}, false},
        {"start earlier", 500, 300, {300, 900}, false},
        {"end into the next word's segment", 900, 2500, {500, 1700}, false},
        {"start past its own end", 500, 1300, {899, 900}, false},
        {"inside the segment: a selection", 650, 800, {500, 900}, true},
    };
    for (const Case& c : cases) {
        StripWindow w;
        giveTwoSegments(w);
        ASSERT_TRUE(w.q.sample.entries[0].segment) << c.name;
        // Cleared here, so the check below sees only this drag's effect: set when an edge moved,
        // left false when a selection was made.
        w.q.sample.segmentsChanged = false;
        drag(w, c.from, c.to);
        const Segment got = *w.q.sample.entries[0].segment;
        EXPECT_NEAR(static_cast<double>(got.startMs), c.expected.startMs, 15) << c.name;
        EXPECT_NEAR(static_cast<double>(got.endMs), c.expected.endMs, 15) << c.name;
        EXPECT_EQ(w.q.audio.selection.has_value(), c.selects) << c.name;
        EXPECT_EQ(w.q.sample.segmentsChanged, !c.selects) << c.name;
        // In every case the neighbour's segment is left exactly as it was.
        EXPECT_EQ(w.q.sample.entries[1].segment, (Segment{1700, 2100})) << c.name;
    }
}

// A selection of 1500-1900 ms overlaps word 2's 1700-2100, so F9 asks before writing. The same
// question is answered No, then Yes.
TEST(WaveformStrip, F9OnASelectionOverlappingAnotherWordsSegmentAsksFirst) {
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        StripWindow w;
        giveTwoSegments(w);
        drag(w, 1500, 1900);
        w.world.messages.answers.push_back(answer);
        QTest::keyClick(w.gloss(), Qt::Key_F9);
        const auto texts = w.world.messages.texts();
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_NE(texts[0].find("overlaps the segment of word 2 \"dog\""), std::string::npos)
            << texts[0];
        const Segment got = *w.q.sample.entries[0].segment;
        if (answer == MessageAnswer::Yes) {
            EXPECT_NEAR(static_cast<double>(got.startMs), 1500, 15);
            EXPECT_FALSE(w.q.audio.selection);
        } else {
            EXPECT_NEAR(static_cast<double>(got.startMs), 500, 15);
            EXPECT_TRUE(w.q.audio.selection) << "the selection stays for another try";
        }
    }
}

// elapsed runs the status update the way the window's handlers do, then reads the time label. The
// label shows the play position against the 4-second length.
TEST(WaveformStrip, ClickAndWordMovesGiveThePlayPositionToF7F8AndTheTimeDisplay) {
    StripWindow w;
    giveTwoSegments(w);
    const auto elapsed = [&] {
        w.window.runHandler([&] { audioStatusUpdate(w.q); });
        return find<QLabel>(w.window, "ElapsedTime")->text().toStdString();
    };
    // The device itself stays where it was: nothing played.
    w.world.audio.positionMs = 0;
    QTest::mouseClick(w.strip(), Qt::LeftButton, {}, w.at(3000));
    const long long clicked = w.q.audio.playPositionMs;
    EXPECT_NEAR(static_cast<double>(clicked), 3000, 15);
    EXPECT_EQ(elapsed(), timeText(clicked) + "/0:04.0");
    QTest::keyClick(w.gloss(), Qt::Key_F8);
    EXPECT_EQ(w.world.audio.fromMs, clicked + 1000) << "F8 steps on from the click";

    // Word 2's segment puts the position at its start, and F7 steps back from there.
    w.world.audio.positionMs = 0;
    QLineEdit* number = find<QLineEdit>(w.window, "WordNumber");
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("2"));
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_EQ(w.q.sample.currentIndex, 1);
    EXPECT_EQ(elapsed().substr(0, 6), "0:01.7") << elapsed();
    QTest::keyClick(w.gloss(), Qt::Key_F7);
    // Word 2 starts at 1700, and F7 steps back 1000 ms to 700.
    EXPECT_EQ(w.world.audio.fromMs, 700);
}

// The fake player fails on bad.wav with the given message, and Yes answers the question about
// keeping the segments with the new recording. After the failure every place still names rec.wav:
// the label, the player, the open recording, the strip's envelope (the same pointer) and the
// sample. proposeSegments still works on it.
TEST(WaveformStrip, ARecordingThatCannotBePlayedLeavesTheOpenOneInUseEverywhere) {
    StripWindow w;
    giveTwoSegments(w);
    const std::string bad = w.world.write("data/bad.wav", "not sound");
    w.world.audio.errorFor[bad] = "Could not determine type of stream.";
    const auto envelope = w.q.audio.envelope;
    w.world.messages.answers.push_back(MessageAnswer::Yes); // use the segments with it
    w.world.dialogs.openAnswers.push_back(bad);
    w.trigger("SelectAudioFile");

    const auto texts = w.world.messages.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("Could not determine type of stream."), std::string::npos);
    EXPECT_EQ(find<QLabel>(w.window, "LabAudioFile")->text(), QStringLiteral("rec.wav"));
    EXPECT_EQ(w.world.audio.fileName, w.recording) << "the player has the open recording again";
    EXPECT_EQ(w.q.audio.recordingOpen, w.recording);
    EXPECT_EQ(w.q.audio.envelope, envelope) << "the strip keeps its waveform";
    EXPECT_TRUE(w.strip()->isVisible());
    EXPECT_EQ(w.q.sample.recordingPath, w.recording) << "the segments file names it";
    SegmentProposal proposal;
    EXPECT_TRUE(proposeSegments(w.q, {}, &proposal));
}

} // namespace
} // namespace quenlith
