/*
 * Tests the segments kept beside a sample. It covers setting them with the strip and F9 or
 * Shift+F9, and saving them to a .qseg next to the .qen and reading them back. It also covers the
 * messages for segment files that are bad or cannot be placed, and opening the recording the file
 * names. Further tests cover playing one word, proposing segments from loud stretches of the
 * recording, and writing one clip per word. FakeDecoder turns any path into an
 * 8000-samples-a-second signal that is quiet except in chosen spans, and SegmentWorld wires it
 * into a FakeWorld holding a four-word sample and a recording in data/. AssignStretches checks the
 * matching of stretches to words on a bare document.
 */
#include "app/audio/segments.h"

#include "app/audio/audio_review.h"
#include "app/entry/entry_display.h"
#include "app/entry/field_keys.h"
#include "app/entry/word_editing.h"
#include "app/sample/sample_commands.h"
#include "core/file_util.h"
#include "kt/segment_file.h"
#include "support/fake_platform.h"

#include <QDir>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// A recording of 8000 samples a second: silence with loud stretches where asked.
class FakeDecoder final : public RecordingDecoder {
  public:
    // Records every path asked for, then either fails with a fixed message or reports 8000 samples
    // a second and the total count, and hands the whole signal over in one block.
    bool decode(const std::string& path, const std::function<void(int, long long)>& start,
                const std::function<void(const float*, std::size_t)>& block,
                std::string* error) override {
        decoded.push_back(path);
        if (fails) {
            *error = "It cannot be decoded: broken.";
            return false;
        }
        // lengthMs * 8 samples: the default 10000 ms gives 80000 samples, each at a low 0.001.
        std::vector<float> samples(static_cast<std::size_t>(lengthMs * 8), 0.001F);
        // Inside each speech span the samples alternate between 0.5 and -0.5; a span of 500-900
        // ms, for example, fills indices 4000 to 7199.
        for (const Segment& loud : speech)
            for (long long i = loud.startMs * 8; i < loud.endMs * 8; ++i)
                samples[static_cast<std::size_t>(i)] = (i % 2) ? 0.5F : -0.5F;
        start(8000, static_cast<long long>(samples.size()));
        block(samples.data(), samples.size());
        return true;
    }
    long long lengthMs = 10000;
    std::vector<Segment> speech;
    bool fails = false;
    std::vector<std::string> decoded;
};

// A sample text with CRLF line ends: header lines, a line of kMaxEntries spaces, then four
// comma-separated word lines whose first field is the gloss.
const std::string kSample = "1111\r\n1111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                            "Quenlith\r\n" +
                            std::string(kMaxEntries, ' ') +
                            "\r\nir\r\n\r\n"
                            "cat,kat,kat,\r\ndog,dog,dOg,\r\nfish,fiS,fis,\r\ngoat,got,dot,\r\n";

// A sample of four words in data/, a recording beside it, the fake decoder wired in.
struct SegmentWorld {
    SegmentWorld() {
        world.useKtFolder();
        // The decoder is wired in before any sample opens, because opening a sample can open its
        // recording at once.
        q.audio.decoder = &decoder;
        samplePath = world.write("data/kim.qen", kSample);
        // The recording's bytes are only a marker; FakeDecoder never reads the file.
        recording = world.write("data/SCREEN.wav", "RIFF");
        // The player's length of 10000 ms matches the decoder's default lengthMs.
        world.audio.lengthMs = 10000;
    }

    // Each helper queues a dialog answer before running the command, which takes that answer as
    // the chosen file.
    void open(const std::string& path) {
        world.dialogs.openAnswers.push_back(path);
        openSampleCommand(q);
    }
    void openAudio(const std::string& path) {
        world.dialogs.openAnswers.push_back(path);
        openAudioFile(q);
    }
    void show(int index) { selectGlossRow(q, index); }
    std::optional<Segment> segmentOf(int index) const {
        return q.sample.entries[static_cast<std::size_t>(index)].segment;
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    FakeDecoder decoder;
    std::string samplePath, recording;
};

TEST(Segments, SavedBesideTheSampleAndBackOnOpen) {
    SegmentWorld w;
    w.open(w.samplePath);
    w.openAudio(w.recording);
    saveCommand(w.q);
    const std::string qen = w.world.read(w.samplePath);

    w.show(1);
    // A selection dragged from 1500 back to 1200 gives, with F9 alone, the whole segment 1200-1500
    // in order.
    stripSelected(w.q, 1500, 1200);
    keyDown(w.q, Control::Gloss, 120, 0); // F9
    w.show(3);
    // Without a selection, a click plus F9 sets the start and a click plus Shift+F9 sets the end,
    // giving goat 4000-4600.
    stripClicked(w.q, 4000);
    keyDown(w.q, Control::Gloss, 120, 0);
    stripClicked(w.q, 4600);
    keyDown(w.q, Control::Gloss, 120, 1); // Shift+F9
    EXPECT_EQ(w.segmentOf(1), (Segment{1200, 1500}));
    EXPECT_EQ(w.segmentOf(3), (Segment{4000, 4600}));
    // checkForChanges counts the new segments as unsaved work, giving change 1.
    w.q.sample.checkForChanges();
    EXPECT_EQ(w.q.sample.change, 1) << "a new segment is work to save";

    saveCommand(w.q);
    // Segments go only to the .qseg, so the .qen bytes match those saved before any segment
    // existed.
    EXPECT_EQ(w.world.read(w.samplePath), qen) << "the sample file does not change";
    // A recording line comes first, then one tab-separated line per segmented word with its
    // 1-based number, gloss, start and end in ms.
    EXPECT_EQ(w.world.read(w.world.path("data/kim.qseg")),
              "recording\tSCREEN.wav\n2\tdog\t1200\t1500\n4\tgoat\t4000\t4600\n");
    w.q.sample.checkForChanges();
    EXPECT_EQ(w.q.sample.change, 0);

    // newCommand empties the document, so word 2 has no segment until the sample is opened again.
    newCommand(w.q);
    EXPECT_FALSE(w.segmentOf(1));
    w.open(w.samplePath);
    EXPECT_EQ(w.segmentOf(1), (Segment{1200, 1500}));
    EXPECT_EQ(w.segmentOf(3), (Segment{4000, 4600}));
    EXPECT_TRUE(w.world.messages.shown.empty()) << w.world.messages.texts().front();
    w.q.sample.checkForChanges();
    EXPECT_EQ(w.q.sample.change, 0);
}

// A recording named with a line break (or a lone CR) would give a segment file that does not
// read: the segments are refused with the reason, the sample itself is saved.
TEST(Segments, ARecordingNameTheSegmentFileCannotKeepIsRefused) {
    // A line feed and a lone carriage return in the file name are each tried in a fresh world.
    for (const std::string name : {"two\nlines.wav", "lone\rcr.wav"}) {
        SegmentWorld w;
        const std::string recording = w.world.write("data/" + name, "RIFF");
        w.open(w.samplePath);
        w.openAudio(recording);
        w.show(1);
        stripSelected(w.q, 1500, 1200);
        keyDown(w.q, Control::Gloss, 120, 0); // F9
        ASSERT_EQ(w.segmentOf(1), (Segment{1200, 1500}));
        saveCommand(w.q);
        ASSERT_EQ(w.world.messages.shown.size(), 1U);
        const std::string& text = w.world.messages.shown.front().text;
        EXPECT_NE(text.find("The sample was saved, but its segments could not be saved as"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("holds a tab, a line break or a zero byte"), std::string::npos)
            << text;
        // Refused segments leave no .qseg behind at all.
        EXPECT_FALSE(fileExists(w.world.path("data/kim.qseg")));
    }
}

// A folder or a pipe in the segment file's place is named, not passed over in silence.
TEST(Segments, ASegmentFileThatIsNoFileIsNamed) {
    SegmentWorld w;
    // A folder made at the .qseg path takes the file's place; opening still loads all four words,
    // as lastIndex 3 shows.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(w.world.path("data/kim.qseg"))));
    w.open(w.samplePath);
    ASSERT_EQ(w.world.messages.shown.size(), 1U);
    // Carriage returns separate the lines of the message text.
    EXPECT_NE(w.world.messages.shown.front().text.find("kim.qseg could not be opened:\rit is a "
                                                       "folder, not a file"),
              std::string::npos)
        << w.world.messages.shown.front().text;
    EXPECT_EQ(w.q.sample.lastIndex, 3);
}

TEST(Segments, OpeningASampleOpensItsRecording) {
    SegmentWorld w;
    w.world.write("data/kim.qseg", "recording\tSCREEN.wav\n1\tcat\t100\t600\n");
    w.open(w.samplePath);
    EXPECT_EQ(w.world.audio.fileName, w.recording);
    EXPECT_EQ(w.q.audio.recordingOpen, w.recording);
    ASSERT_TRUE(w.q.audio.envelope);
    // The envelope's length comes from the decoder's 80000 samples at 8000 a second: 10000 ms.
    EXPECT_EQ(w.q.audio.envelope->lengthMs(), 10000);
    // The first word is on show, so the play position is at its start.
    EXPECT_EQ(w.world.audio.fromMs, 100);
    EXPECT_EQ(w.q.audio.playPositionMs, 100);
}

TEST(Segments, BadSegmentFilesAreNamedAndTheSampleStillOpens) {
    struct Case {
        const char* name;
        std::string qseg;
        std::string message; // a part of the one message shown
        std::vector<std::optional<Segment>> segments;
    };
    // Each bad file leaves the four words loaded and keeps only the segments that passed. In the
    // mismatch case the line for word 2 says frog where the word is dog, and the line for word 9
    // names no word, so only cat and fish keep theirs. dog's 9000-12000 ends past the 10000 ms
    // recording and is removed. A missing recording still leaves cat its segment.
    const std::vector<Case> cases{
        {"malformed",
         "recording\tSCREEN.wav\n1\tcat\t100\n",
         "line 2: a segment line has four",
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"truncated",
         "recording\tSCREEN.wav\n1\tcat\t100\t6",
         "line 2: the file is cut short",
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"glosses that do not match",
         "recording\tSCREEN.wav\n1\tcat\t100\t600\n2\tfrog\t700\t900\n3\tfish\t1000\t1400\n"
         "9\tcup\t2000\t2500\n",
         "left out:\r2 frog\r9 cup",
         {Segment{100, 600}, std::nullopt, Segment{1000, 1400}, std::nullopt}},
        {"past the recording's end",
         "recording\tSCREEN.wav\n1\tcat\t100\t600\n2\tdog\t9000\t12000\n",
         "past the end of the recording SCREEN.wav (0:10.0) and were removed:\r2 dog",
         {Segment{100, 600}, std::nullopt, std::nullopt, std::nullopt}},
        {"recording missing",
         "recording\tgone.wav\n1\tcat\t100\t600\n",
         "gone.wav named in",
         {Segment{100, 600}, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SegmentWorld w;
        w.world.write("data/kim.qseg", c.qseg);
        w.open(w.samplePath);
        // Every bad case gives exactly one message, and that message names the segment file.
        ASSERT_EQ(w.world.messages.shown.size(), 1U) << c.name;
        const std::string& text = w.world.messages.shown.front().text;
        EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find("kim.qseg"), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(w.q.sample.lastIndex, 3) << c.name;
        EXPECT_EQ(w.q.sample.entries[3].gloss, "goat") << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w.segmentOf(i), c.segments[static_cast<std::size_t>(i)])
                << c.name << " " << i;
    }
}

TEST(Segments, SaveAsTakesThemAlongAndDeletedWordsCloseUp) {
    SegmentWorld w;
    w.world.write(
        "data/kim.qseg",
        "recording\tSCREEN.wav\n1\tcat\t100\t600\n2\tdog\t700\t900\n4\tgoat\t2000\t2500\n");
    w.open(w.samplePath);
    w.show(1);
    // Deleting the shown word 2, dog, drops its segment.
    deleteWord(w.q);

    w.world.dialogs.saveAnswers.push_back(w.world.path("elsewhere/kim2.qen"));
    QDir().mkpath(QString::fromStdString(w.world.path("elsewhere")));
    // Saving under elsewhere/ writes the .qseg there and names the recording relative to it, as
    // ../data/SCREEN.wav, with goat renumbered from 4 to 3.
    saveAsCommand(w.q);

    EXPECT_EQ(w.world.read(w.world.path("elsewhere/kim2.qseg")),
              "recording\t../data/SCREEN.wav\n1\tcat\t100\t600\n3\tgoat\t2000\t2500\n");
    // The sample was read back without the deleted word; goat is the third word now.
    EXPECT_EQ(w.q.sample.entries[2].gloss, "goat");
    EXPECT_EQ(w.segmentOf(2), (Segment{2000, 2500}));
    EXPECT_FALSE(w.segmentOf(1));
}

TEST(Segments, ASampleWithoutSegmentsGetsNoSegmentFile) {
    SegmentWorld w;
    w.open(w.samplePath);
    // The remark makes the sample need saving, yet no word has a segment, so the save writes the
    // .qen alone.
    w.q.sample.entries[0].remark = "new";
    saveCommand(w.q);
    EXPECT_FALSE(fileExists(w.world.path("data/kim.qseg")));
}

TEST(Segments, KeysNeedTheRecordingAndAStartBeforeTheEnd) {
    struct Case {
        const char* name;
        bool openRecording;
        std::vector<std::pair<long long, int>> steps; // click position, then F9 (0) or Shift+F9 (1)
        std::optional<Segment> segment;
        std::string message;
    };
    // An existing segment moves one edge at a time: 500-800 followed by a start at 600 gives
    // 600-800, and followed by an end at 900 gives 500-900.
    const std::vector<Case> cases{
        {"no recording", false, {{0, 0}}, std::nullopt, "Open the recording first"},
        {"end without start", true, {{500, 1}}, std::nullopt, "Set the start"},
        {"end before start", true, {{500, 0}, {300, 1}}, std::nullopt, "after its start (0:00.5)"},
        {"start then end", true, {{500, 0}, {800, 1}}, Segment{500, 800}, ""},
        {"start moves an existing segment",
         true,
         {{500, 0}, {800, 1}, {600, 0}},
         Segment{600, 800},
         ""},
        {"end moves an existing segment",
         true,
         {{500, 0}, {800, 1}, {900, 1}},
         Segment{500, 900},
         ""},
    };
    for (const Case& c : cases) {
        SegmentWorld w;
        w.open(w.samplePath);
        if (c.openRecording) w.openAudio(w.recording);
        // Each step clicks the strip at a position and then presses F9 or Shift+F9 in the Target
        // box; the keys act there just as they do in the Gloss box.
        for (const auto& [at, shift] : c.steps) {
            stripClicked(w.q, at);
            keyDown(w.q, Control::Target, 120, shift);
        }
        EXPECT_EQ(w.segmentOf(0), c.segment) << c.name;
        const auto texts = w.world.messages.texts();
        // With no message expected the list must be empty; otherwise it must hold exactly one
        // message containing the text.
        if (c.message.empty())
            EXPECT_TRUE(texts.empty()) << c.name;
        else
            EXPECT_TRUE(texts.size() == 1 && texts[0].find(c.message) != std::string::npos)
                << c.name << ": " << (texts.empty() ? "no message" : texts[0]);
    }
}

TEST(Segments, F11PlaysTheWordAloneAndMovingToItMovesThePosition) {
    SegmentWorld w;
    w.world.write("data/kim.qseg", "recording\tSCREEN.wav\n2\tdog\t1200\t1500\n");
    w.open(w.samplePath);
    w.show(1);
    // Showing word 2 moves the play position to its segment's start, 1200.
    EXPECT_EQ(w.world.audio.fromMs, 1200);

    w.world.audio.commands.clear();
    keyDown(w.q, Control::Transcription, 122, 0); // F11
    // F11 stops any playback and then plays from the word's start.
    EXPECT_EQ(w.world.audio.commands, (std::vector<std::string>{"Stop", "Play"}));
    EXPECT_EQ(w.world.audio.fromMs, 1200);

    // Status updates poll the player: at 1400 the word is still playing, and at 1510, past its end
    // of 1500, playback is stopped.
    w.world.audio.positionMs = 1400;
    audioStatusUpdate(w.q);
    EXPECT_EQ(w.world.audio.commands.back(), "Play") << "still inside the word";
    EXPECT_EQ(w.q.audio.playPositionMs, 1400);
    w.world.audio.positionMs = 1510;
    audioStatusUpdate(w.q);
    EXPECT_EQ(w.world.audio.commands.back(), "Stop");
    EXPECT_EQ(w.world.audio.updateInterval, 100);

    // A word without a segment says how to give it one.
    w.show(2);
    // Word 3 has no line in the .qseg, so F11 gives a message instead of playing.
    keyDown(w.q, Control::Transcription, 122, 0);
    ASSERT_EQ(w.world.messages.texts().size(), 1U);
    EXPECT_NE(w.world.messages.texts()[0].find("Word 3 has no segment"), std::string::npos);
}

TEST(Segments, AnotherRecordingIsOpenedOnlyWhenTheUserSaysSo) {
    // No is tried first, then Yes. Only Yes moves both the open recording and the sample's
    // recording path, and word 1 keeps 100-600 either way.
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SegmentWorld w;
        w.world.write("data/kim.qseg", "recording\tSCREEN.wav\n1\tcat\t100\t600\n");
        w.open(w.samplePath);
        const std::string other = w.world.write("data/other.wav", "RIFF");
        w.world.messages.answers.push_back(answer);
        w.openAudio(other);
        const bool yes = answer == MessageAnswer::Yes;
        EXPECT_EQ(w.q.audio.recordingOpen, yes ? other : w.recording);
        EXPECT_EQ(w.q.sample.recordingPath, yes ? other : w.recording);
        EXPECT_EQ(w.segmentOf(0), (Segment{100, 600}));
    }
}

TEST(Segments, ARecordingThatCannotBeDecodedIsNamed) {
    SegmentWorld w;
    w.decoder.fails = true;
    w.open(w.samplePath);
    w.openAudio(w.recording);
    ASSERT_EQ(w.world.messages.texts().size(), 1U);
    EXPECT_NE(w.world.messages.texts()[0].find("SCREEN.wav could not be decoded"),
              std::string::npos);
    // With no envelope, proposeSegments has nothing to work from and returns false.
    EXPECT_FALSE(w.q.audio.envelope);
    SegmentProposal proposal;
    EXPECT_FALSE(proposeSegments(w.q, {}, &proposal));
}

TEST(Segments, ProposalFillsWordsFromTheShownOneAndLeavesSegmentsAlone) {
    SegmentWorld w;
    // Five loud spans, each 400 ms long, starting every second from 500 ms.
    w.decoder.speech = {{500, 900}, {1500, 1900}, {2500, 2900}, {3500, 3900}, {4500, 4900}};
    w.world.write("data/kim.qseg",
                  "recording\tSCREEN.wav\n1\tcat\t400\t1000\n3\tfish\t2400\t3000\n");
    w.open(w.samplePath);
    w.show(1);

    SegmentProposal proposal;
    ASSERT_TRUE(proposeSegments(w.q, {}, &proposal));
    // All five loud spans are found. cat's 400-1000 and fish's 2400-3000 already cover one each,
    // so dog takes 1500-1900 and goat takes 3500-3900.
    EXPECT_EQ(proposal.stretches, 5);
    // dog takes the stretch after cat's; fish keeps its own; goat the next after fish's.
    ASSERT_EQ(proposal.words.size(), 2U);
    EXPECT_EQ(proposal.words[0].first, 1);
    EXPECT_NEAR(static_cast<double>(proposal.words[0].second.startMs), 1500, 10);
    EXPECT_EQ(proposal.words[1].first, 3);
    EXPECT_NEAR(static_cast<double>(proposal.words[1].second.startMs), 3500, 10);
    EXPECT_FALSE(w.segmentOf(1)) << "nothing changes before the user accepts";

    // acceptProposal writes only the proposed words and shows the first of them, which moves the
    // play position to its start.
    acceptProposal(w.q, proposal);
    EXPECT_EQ(w.segmentOf(1), proposal.words[0].second);
    EXPECT_EQ(w.segmentOf(2), (Segment{2400, 3000}));
    EXPECT_EQ(w.segmentOf(3), proposal.words[1].second);
    EXPECT_EQ(w.world.audio.fromMs, proposal.words[0].second.startMs);
}

TEST(WordClips, EachSegmentBecomesTheClipTheWordDisplayFinds) {
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SegmentWorld w;
        // Three words have segments, and the clip for dog, kim dog.wav, already exists before the
        // save.
        w.world.write("data/kim.qseg", "recording\tSCREEN.wav\n1\tcat\t100\t600\n"
                                       "2\tdog\t700\t900\n4\tgoat\t2000\t2500\n");
        w.world.write("data/kim dog.wav", "old clip");
        w.open(w.samplePath);
        EXPECT_FALSE(w.q.form.play.visible && !w.q.form.review.visible);
        w.world.messages.answers.push_back(answer);
        std::vector<std::pair<std::string, Segment>> writes;
        // The writer receives the recording, the span and the clip path; this one records the call
        // and writes a file so that the word display can find the clip.
        saveWordClips(w.q, [&](const std::string& recording, const Segment& span,
                               const std::string& path, std::string*) {
            EXPECT_EQ(recording, w.recording);
            writes.emplace_back(fileNamePart(path), span);
            w.world.write("data/" + fileNamePart(path), "clip");
            return true;
        });
        const auto texts = w.world.messages.texts();
        ASSERT_EQ(texts.size(), 2U);
        EXPECT_EQ(texts[0], "1 of the 3 word clips exist already:\rkim dog.wav\rReplace them?");
        std::vector<std::pair<std::string, Segment>> expected{{"kim cat.wav", {100, 600}}};
        // With No, dog's clip is skipped while cat's and goat's are still written.
        if (answer == MessageAnswer::Yes) expected.push_back({"kim dog.wav", {700, 900}});
        expected.push_back({"kim goat.wav", {2000, 2500}});
        EXPECT_EQ(writes, expected);
        EXPECT_EQ(w.world.read(w.world.path("data/kim dog.wav")),
                  answer == MessageAnswer::Yes ? "clip" : "old clip");
        // The closing message starts with the count of clips written: 3 with Yes, 2 with No.
        EXPECT_EQ(texts[1].substr(0, 17),
                  answer == MessageAnswer::Yes ? "3 word clips save" : "2 word clips save");
        EXPECT_TRUE(w.q.form.play.visible) << "the shown word, cat, has its clip now";
    }
}

TEST(WordClips, NeedASavedSampleAndSayWhatFailed) {
    SegmentWorld w;
    w.world.write("data/kim.qseg", "recording\tSCREEN.wav\n1\tcat\t100\t600\n");
    w.open(w.samplePath);
    // A failing writer's reason is reported together with the clip's file name.
    saveWordClips(w.q,
                  [](const std::string&, const Segment&, const std::string&, std::string* error) {
                      *error = "disk full";
                      return false;
                  });
    ASSERT_EQ(w.world.messages.texts().size(), 1U);
    EXPECT_NE(w.world.messages.texts()[0].find("kim cat.wav: disk full"), std::string::npos);

    // With no sample path there is no folder to put the clips beside, so the empty writer passed
    // here is never called.
    w.q.sample.samplePath.clear();
    saveWordClips(w.q, {});
    EXPECT_EQ(w.world.messages.texts().back(),
              "Save the sample first: the word clips are kept beside it.");
}

TEST(AssignStretches, SkipsDeletedAndEmptyWordsAndStopsWhenStretchesRunOut) {
    SampleDocument sample;
    const char* glosses[] = {"a", "b\xD7", "", "d", "e"};
    sample.lastIndex = 4;
    for (int i = 0; i < 5; ++i)
        sample.entries[static_cast<std::size_t>(i)].gloss = glosses[i];
    const std::vector<Segment> stretches{{0, 100}, {200, 300}};
    // Starting at word 0, words 1 and 2 take no stretch, so the two stretches go to words 0 and 3
    // and word 4 gets none.
    EXPECT_EQ(assignStretches(sample, 0, stretches),
              (SegmentAssignment{{0, {0, 100}}, {3, {200, 300}}}));

    // A word before one with a segment takes no stretch that lies in or past that segment;
    // the words after it take the stretches after it.
    sample.entries[3].segment = Segment{0, 100};
    // Word 0 would need a stretch lying wholly before word 3's 0-100, and there is none; word 4
    // comes after word 3 and takes 200-300.
    EXPECT_EQ(assignStretches(sample, 0, stretches), (SegmentAssignment{{4, {200, 300}}}));
}

} // namespace
} // namespace quenlith
