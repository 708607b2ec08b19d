/*
 * Tests the audio-review handlers of the data-entry window against a FakeWorld, whose audio device
 * logs each command it receives and exposes its position, length, start point (fromMs) and error.
 * Each test sets the device and form fields, calls a handler on world.q, and then checks the
 * form's controls, the focus, the command log and fromMs. OpenRecording opens a file through a
 * queued dialog answer before each test, so the log holds only the commands that the handler under
 * test sends.
 */
#include "app/audio/audio_review.h"

#include "app/entry/entry_display.h"
#include "core/file_util.h"
#include "core/text_io.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using Commands = std::vector<std::string>;

// A world with a recording open: the controls shown and the device's command log cleared.
struct OpenRecording : FakeWorld {
    // The default of 161000 ms is 2:41.0, the length the time cases assume. Clearing the log after
    // openAudioFile removes its "Open", and the length is set only after the open has finished.
    explicit OpenRecording(long long lengthMs = 161000) {
        dialogs.openAnswers.push_back("/rec/s1.wav");
        openAudioFile(*q);
        audio.commands.clear();
        audio.lengthMs = lengthMs;
    }
};

// Tenths are cut off, not rounded: 9999 shows 0:09.9 and 59999 shows 0:59.9 rather than 1:00.0.
// Minutes are not folded into hours, so 75*60000 shows 75:00.0. positionText keeps only whole
// seconds, so 65432 becomes 1:05.
TEST(AudioTimeDisplay, ShowsPositionAndLengthInTenthsAndKeepsWholeSeconds) {
    struct Case {
        long long position, length;
        const char* caption;
        const char* currentTime;
    };
    const Case cases[] = {
        {65432, 161000, "1:05.4/2:41.0", "1:05"},  {9999, 10000, "0:09.9/0:10.0", "0:09"},
        {0, 75 * 60000, "0:00.0/75:00.0", "0:00"}, {600000, 600099, "10:00.0/10:00.0", "10:00"},
        {59999, 60000, "0:59.9/1:00.0", "0:59"},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        world.audio.positionMs = c.position;
        world.audio.lengthMs = c.length;
        audioStatusUpdate(*world.q);
        EXPECT_EQ(world.q->form.playbackTime.caption, c.caption) << c.position;
        EXPECT_EQ(world.q->audio.positionText, c.currentTime) << c.position;
    }
}

TEST(AudioTimeEntry, TypedTimeGivesTheStartInMilliseconds) {
    struct Case {
        const char* text;
        long long ms;
    };
    // A time needs a colon: "90" has none and is kNotATime, and so is ":" alone. An empty side
    // counts as zero, so ":30" is 30000 and "2:" is 120000. Blanks are accepted, "1:2:3" reads as
    // 62000, a fraction below a millisecond gives 0, and a minute count too large for the type is
    // expected at the long long maximum.
    const Case cases[] = {
        {"1:30", 90000},
        {":30", 30000},
        {"2:", 120000},
        {"1:05.5", 65500},
        {"90", kNotATime},
        {"", kNotATime},
        {":", kNotATime},
        {"0:01", 1000},
        {"abc", kNotATime},
        {"x:y", kNotATime},
        {"1:y", kNotATime},
        {"x:7", kNotATime},
        {" 1: 05", 65000},
        {"1:2:3", 62000},
        {"-1:00", -60000},
        {"0:00.0005", 0},
        {"99999999999999999999999:", 9223372036854775807LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedTimeMs(c.text), c.ms) << '"' << c.text << '"';
}

// The click stops playback, shown as two Stops in the log. The box offers positionText from the
// last status update ("1:05"), and parsing that text at once sets the start to 65000, which drops
// the .4 seconds.
TEST(AudioTimeEntry, ClickStopsAndOffersTheLastReportedTime) {
    OpenRecording world;
    world.audio.positionMs = 65432;
    audioStatusUpdate(*world.q);
    elapsedTimeClicked(*world.q);

    const DataEntryForm& f = world.q->form;
    EXPECT_TRUE(f.timeBox.visible);
    EXPECT_EQ(f.timeBox.text, "1:05");
    EXPECT_EQ(f.focus, Control::TimeBox);
    EXPECT_EQ(world.audio.fromMs, 65000) << "the box's text sets the start at once";
    EXPECT_EQ(world.audio.commands, (Commands{"Stop", "Stop"}));
}

TEST(AudioTimeEntry, TypedTimeAndEnterPlaysFromIt) {
    OpenRecording world;
    elapsedTimeClicked(*world.q);
    world.q->form.timeBox.text = "1:30";
    timeBoxChanged(*world.q);
    // The log is cleared so that only the command Enter sends is compared, and that command must
    // be a single Play.
    world.audio.commands.clear();
    timeBoxEnter(*world.q);

    EXPECT_EQ(world.audio.fromMs, 90000);
    EXPECT_EQ(world.audio.commands, (Commands{"Play"}));
    EXPECT_FALSE(world.q->form.timeBox.visible);
}

TEST(AudioPlay, StartOutsideTheRecordingReopensTheTimeEntryInsteadOfPlaying) {
    // 161001 is one past the 161000 ms length and -1 is before zero. Either start brings back the
    // time box with the last positionText "0:07" and moves the start to 7000 instead of sending
    // Play.
    for (const long long from : {161001LL, -1LL}) {
        OpenRecording world;
        world.q->audio.positionText = "0:07";
        world.audio.fromMs = from;
        playAudio(*world.q);

        EXPECT_TRUE(world.q->form.timeBox.visible) << from;
        EXPECT_EQ(world.q->form.timeBox.text, "0:07") << from;
        EXPECT_EQ(world.audio.fromMs, 7000) << from;
        EXPECT_EQ(world.audio.commands, (Commands{"Stop", "Stop"})) << from;
    }
}

TEST(AudioPlay, EachButtonSendsItsCommandAndReturnsToTheLastField) {
    struct Case {
        void (*handler)(Quenlith&);
        Commands commands;
    };
    // Each handler is called through a plain function pointer. Advance and review first stop and
    // then play from their new start, while the other buttons send one command each.
    const Case cases[] = {
        {playAudio, {"Play"}},           {stopAudio, {"Stop"}},
        {audioToStart, {"Prev"}},        {advanceAudio, {"Stop", "Play"}},
        {reviewAudio, {"Stop", "Play"}},
    };
    for (const Case& c : cases) {
        OpenRecording world;
        world.audio.positionMs = 5000;
        world.q->form.timeBox.visible = true;
        world.q->flags.lastField = Control::Transcription;
        c.handler(*world.q);
        EXPECT_EQ(world.audio.commands, c.commands) << c.commands.back();
        EXPECT_EQ(world.q->form.focus, Control::Transcription) << c.commands.back();
    }
    // A separate world checks that Play also hides a time box left visible.
    OpenRecording world;
    world.q->form.timeBox.visible = true;
    playAudio(*world.q);
    EXPECT_FALSE(world.q->form.timeBox.visible) << "playing hides the time box";
}

TEST(AudioPlay, ReturnToTheLastFieldLeavesCodeAndRemarkAlone) {
    struct Case {
        std::optional<Control> lastField;
        Control focus;
    };
    // Code and Remark are not fields that playback returns to, so focus stays on WordNumber, where
    // the test put it.
    const Case cases[] = {{Control::Target, Control::Target},
                          {Control::Transcription, Control::Transcription},
                          {Control::Gloss, Control::Gloss},
                          {Control::Code, Control::WordNumber},
                          {Control::Remark, Control::WordNumber}};
    for (const Case& c : cases) {
        OpenRecording world;
        world.q->form.focus = Control::WordNumber;
        world.q->flags.lastField = c.lastField;
        stopAudio(*world.q);
        // Every case sets lastField, so dereferencing it for the message is valid.
        EXPECT_EQ(world.q->form.focus, c.focus) << static_cast<int>(*c.lastField);
    }
}

TEST(AudioStep, AdvanceAndReviewMoveByTheIntervalRoundedHalfToEven) {
    struct Case {
        double interval;
        long long position, length;
        long long advanced, reviewed;
    };
    // The step comes from config.reviewStepMs and is added to or taken from the position. A half
    // is rounded to even: 5000 + 1500.5 = 6500.5 gives 6500 and 5000 - 1500.5 = 3499.5 gives 3500.
    // A 0.4 ms step rounds to 0 and does not move.
    const Case cases[] = {
        {1000, 5000, 161000, 6000, 4000},
        {1500.5, 5000, 161000, 6500, 3500}, // 6500.5 and 3499.5
        {2500.5, 5000, 161000, 7500, 2500}, // 7500.5 and 2499.5
        {0.4, 5000, 161000, 5000, 5000},
        // A step past either end plays from that end.
        {1000, 160500, 161000, 161000, 159500},
        {1000, 400, 161000, 1400, 0},
    };
    // Every case runs in both directions, each in a fresh world so that the length and the
    // position start the same.
    for (const Case& c : cases) {
        for (const bool advance : {true, false}) {
            OpenRecording world(c.length);
            world.q->config.reviewStepMs = c.interval;
            world.audio.positionMs = c.position;
            (advance ? advanceAudio : reviewAudio)(*world.q);
            EXPECT_EQ(world.audio.fromMs, advance ? c.advanced : c.reviewed)
                << (advance ? "advance " : "review ") << c.interval << " at " << c.position;
        }
    }
}

TEST(AudioFile, OpeningShowsTheControlsAndTheFileNameAndStartsTheDevice) {
    struct Case {
        const char* chosen;
        const char* label;
        const char* folder; // becomes the current folder, as after every Open
    };
    // The label is the text after the last slash or backslash. The folder up to and including that
    // separator becomes os.current, and a start left at 4321 is reset to 0 by the open.
    const Case cases[] = {
        {"C:\\rec\\s1.wav", "s1.wav", "C:\\rec\\"},
        {"C:\\s1.wav", "s1.wav", "C:\\"},
        {"/s1.MP3", "s1.MP3", "/"},
        {"/home/ana/samples/demo 2.Wav", "demo 2.Wav", "/home/ana/samples/"},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        world.dialogs.openAnswers.push_back(c.chosen);
        world.audio.fromMs = 4321;
        openAudioFile(*world.q);

        const DataEntryForm& f = world.q->form;
        EXPECT_EQ(f.audioFileName.caption, c.label);
        for (const bool shown :
             {f.advance.visible, f.review.visible, f.previous.visible, f.play.visible,
              f.stop.visible, f.audioFileName.visible, f.audioFileHeading.visible,
              f.playbackTime.visible, f.closeAudioFileItem.visible})
            EXPECT_TRUE(shown) << c.chosen;
        EXPECT_EQ(world.audio.fileName, c.chosen);
        EXPECT_EQ(world.audio.commands, (Commands{"Open"}));
        EXPECT_EQ(world.audio.fromMs, 0);
        EXPECT_EQ(world.audio.updateInterval, 100);
        EXPECT_EQ(world.os.current, c.folder);
        EXPECT_TRUE(world.messages.shown.empty());
    }

    // With no answer queued, the dialog request itself is checked. Its initial folder is
    // os.current exactly as stored, without a trailing slash added.
    FakeWorld world;
    world.os.current = "/home/ana/samples";
    openAudioFile(*world.q);
    ASSERT_EQ(world.dialogs.openRequests.size(), 1u);
    const FileDialogRequest& request = world.dialogs.openRequests[0];
    EXPECT_EQ(request.title, "Select a sound file");
    EXPECT_EQ(request.filter, "Sound Files (*.wav; *.mp3)|*.wav;*.mp3");
    EXPECT_EQ(request.initialFolder, "/home/ana/samples");
    EXPECT_EQ(request.fileName, "");
}

TEST(AudioFile, CancelledOrUnplayableChoiceChangesNothing) {
    // An empty string queues no answer, which models a cancelled dialog. notes.txt is refused
    // before any device command is sent and produces one message. In neither case does os.current
    // move, unlike a successful open.
    for (const char* chosen : {"", "/rec/notes.txt"}) {
        FakeWorld world;
        if (*chosen) world.dialogs.openAnswers.push_back(chosen);
        world.os.current = "/before/";
        world.q->form.play.visible = true;
        const DataEntryForm before = world.q->form;
        openAudioFile(*world.q);

        const DataEntryForm& f = world.q->form;
        EXPECT_TRUE(f.play.visible) << chosen;
        EXPECT_EQ(f.review.visible, before.review.visible) << chosen;
        EXPECT_EQ(f.audioFileName.caption, before.audioFileName.caption) << chosen;
        EXPECT_TRUE(world.audio.commands.empty()) << chosen;
        EXPECT_EQ(world.os.current, "/before/") << chosen;
        EXPECT_EQ(world.messages.shown.size(), *chosen ? 1u : 0u) << chosen;
    }
}

TEST(AudioFile, FileTheDeviceCannotOpenIsReportedWithItsNameAndReason) {
    FakeWorld world;
    // audio.error makes the device fail whatever file it is given, and the message must carry both
    // the chosen path and the device's own reason.
    world.audio.error = "Could not determine type of stream.";
    world.dialogs.openAnswers.push_back("/rec/broken.wav");
    openAudioFile(*world.q);

    ASSERT_EQ(world.messages.shown.size(), 1u);
    const std::string& text = world.messages.shown[0].text;
    EXPECT_NE(text.find("/rec/broken.wav"), std::string::npos) << text;
    EXPECT_NE(text.find("Could not determine type of stream."), std::string::npos) << text;
    // Nothing is open, so no control pretends otherwise; File, Open Audio File tries again.
    EXPECT_FALSE(world.q->form.closeAudioFileItem.visible);
    EXPECT_EQ(world.q->form.audioFileName.caption, "");
}

// A refused file leaves the recording open before it (or none) in the device, the label and
// the state the strip and the segments use.
TEST(AudioFile, RefusedFileLeavesTheOpenRecordingEverywhere) {
    struct Case {
        const char* name;
        bool goodOpenBefore, goodStillPlays;
        std::string label, deviceFile, recordingOpen;
    };
    // "good one gone meanwhile" makes s1.wav fail when it is reopened, so nothing stays open. The
    // device's fileName then still shows the last file tried, but the label and recordingOpen are
    // empty.
    const Case cases[] = {
        {"none before", false, true, "", "/rec/broken.wav", ""},
        {"good one before", true, true, "s1.wav", "/rec/s1.wav", "/rec/s1.wav"},
        {"good one gone meanwhile", true, false, "", "/rec/s1.wav", ""},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        world.audio.errorFor["/rec/broken.wav"] = "Could not determine type of stream.";
        if (c.goodOpenBefore) {
            world.dialogs.openAnswers.push_back("/rec/s1.wav");
            openAudioFile(*world.q);
            world.q->audio.playPositionMs = 1200;
        }
        if (!c.goodStillPlays) world.audio.errorFor["/rec/s1.wav"] = "The file does not exist.";
        world.dialogs.openAnswers.push_back("/rec/broken.wav");
        openAudioFile(*world.q);

        const DataEntryForm& f = world.q->form;
        EXPECT_EQ(f.audioFileName.caption, c.label) << c.name;
        EXPECT_EQ(f.closeAudioFileItem.visible, !c.label.empty()) << c.name;
        EXPECT_EQ(world.audio.fileName, c.deviceFile) << c.name;
        EXPECT_EQ(world.q->audio.recordingOpen, c.recordingOpen) << c.name;
        // When the earlier recording is opened again, its play position of 1200 ms comes back as
        // the start.
        if (!c.recordingOpen.empty()) {
            EXPECT_EQ(world.audio.fromMs, 1200) << c.name << ": the place is kept";
        }
        const auto texts = world.messages.texts();
        ASSERT_FALSE(texts.empty()) << c.name;
        EXPECT_NE(texts[0].find("/rec/broken.wav cannot be played"), std::string::npos)
            << c.name;
    }
}

// Closing works with nothing open. It hides the playback controls but leaves hideTranscription and
// the time box as they were, and it still sends Close.
TEST(AudioFile, CloseHidesTheControlsEvenBeforeAnyFileWasOpened) {
    FakeWorld world;
    DataEntryForm& f = world.q->form;
    f.play.visible = true;
    f.hideTranscription.visible = true;
    f.timeBox.visible = true;
    closeAudioFile(*world.q);

    EXPECT_FALSE(f.closeAudioFileItem.visible);
    EXPECT_FALSE(f.play.visible);
    EXPECT_FALSE(f.playbackTime.visible);
    EXPECT_TRUE(f.hideTranscription.visible);
    EXPECT_TRUE(f.timeBox.visible);
    EXPECT_EQ(world.audio.commands, (Commands{"Close"}));
}

// Hiding only toggles the transcription's visibility, so after two calls the text is unchanged.
TEST(AudioFile, HideitTwiceShowsTheTranscriptionAgainUnchanged) {
    FakeWorld world;
    DataEntryForm& f = world.q->form;
    f.transcription.text = "k\x51t";
    hideTranscription(*world.q);
    EXPECT_FALSE(f.transcription.visible);
    hideTranscription(*world.q);
    EXPECT_TRUE(f.transcription.visible);
    EXPECT_EQ(f.transcription.text, "k\x51t");
}

// The demo sample ships with a clip of every word, so that its play and hideit buttons show.
TEST(AudioFile, EveryWordOfTheDemoSampleHasItsClip) {
    // The first 8 lines of the sample are skipped before the word lines. Each word's gloss is the
    // text before the first comma, lines with an empty gloss are skipped, and counting the words
    // keeps an empty sample from passing with no checks.
    const std::string sample = QUENLITH_SOURCE_DIR "/data/samples/kim-screen.qen";
    const auto bytes = readWholeFile(sample);
    ASSERT_TRUE(bytes.has_value()) << sample;
    FieldReader reader(*bytes);
    for (int line = 0; line < 8; ++line)
        reader.readLine();
    int words = 0;
    while (const auto line = reader.readLine()) {
        const std::string gloss = line->substr(0, line->find(','));
        if (gloss.empty()) continue;
        ++words;
        EXPECT_TRUE(fileExists(clipPath(sample, gloss))) << gloss;
    }
    EXPECT_GT(words, 0);
    EXPECT_TRUE(fileExists(QUENLITH_SOURCE_DIR "/data/samples/SCREEN.wav"));
}

} // namespace
} // namespace quenlith
