/*
 * Tests the segment file, a tab-separated text that pairs word numbers and glosses with start and
 * end positions in a recording. writeSegmentFile and readSegmentFile round-trip it, with glosses
 * converted between Windows-1252 in memory and UTF-8 on disk, and checkedSegmentFile refuses what
 * the format cannot keep. segmentFileFrom builds the file from a SampleDocument, numbering only
 * the words a save keeps. applySegmentFile gives spans back to entries whose gloss matches and
 * returns the lines it could not place. The path helpers put the segment file beside the sample
 * and name the recording relative to it.
 */
#include "kt/segment_file.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

// Only the three text fields are set; everything else keeps its default.
WordEntry word(std::string gloss, std::string target, std::string transcription) {
    WordEntry entry;
    entry.gloss = std::move(gloss);
    entry.target = std::move(target);
    entry.transcription = std::move(transcription);
    return entry;
}

TEST(SegmentFile, RoundTripKeepsNumbersGlossesAndSpans) {
    SegmentFile file;
    file.recording = "rec/SCREEN.wav";
    // "café" and "naïve" are Windows-1252 in memory and UTF-8 on disk.
    file.lines = {{1, "caf\xE9", {0, 480}}, {7, "na\xEFve", {12500, 13210}}, {401, "z", {1, 2}}};

    // The first line is "recording", a tab and the name. Each word follows on its own line as
    // number, gloss, start and end, separated by tabs and ended by LF.
    const std::string bytes = writeSegmentFile(file);
    EXPECT_EQ(bytes, "recording\trec/SCREEN.wav\n1\tcaf\xC3\xA9\t0\t480\n"
                     "7\tna\xC3\xAFve\t12500\t13210\n401\tz\t1\t2\n");
    const auto back = readSegmentFile(bytes);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->recording, file.recording);
    // Whole lines are compared, so the number, the gloss after its round trip through UTF-8, and
    // the span all survive.
    EXPECT_EQ(back->lines, file.lines);

    // Written on Windows, read here: CR LF line ends and blank lines are no problem.
    const auto crlf = readSegmentFile("recording\ta.wav\r\n\r\n3\tdog\t10\t20\r\n");
    ASSERT_TRUE(crlf.ok()) << crlf.error().message;
    EXPECT_EQ(crlf->lines, (std::vector<SegmentLine>{{3, "dog", {10, 20}}}));
}

TEST(SegmentFile, BadFilesAreRefusedWithTheLine) {
    struct Case {
        const char* name;
        std::string bytes;
        int line;
    };
    const std::vector<Case> cases{
        {"empty", "", 1},
        {"no recording line", "1\tcat\t0\t10\n", 1},
        {"recording without a name", "recording\t\n", 1},
        {"cut short in a line", "recording\ta.wav\n1\tcat\t0\t1", 2},
        {"cut short in the first line", "recording\ta.w", 1},
        {"recording's name with a lone CR", "recording\ta\rb.wav\n", 1},
        {"recording's name ending in a CR", "recording\ta.wav\r\r\n", 1},
        {"three fields", "recording\ta.wav\n1\tcat\t10\n", 2},
        {"five fields", "recording\ta.wav\n1\tcat\t0\t10\tx\n", 2},
        {"word 0", "recording\ta.wav\n0\tcat\t0\t10\n", 2},
        {"word past the table", "recording\ta.wav\n402\tcat\t0\t10\n", 2},
        {"negative start", "recording\ta.wav\n1\tcat\t-5\t10\n", 2},
        {"fraction", "recording\ta.wav\n1\tcat\t0.5\t10\n", 2},
        {"huge number", "recording\ta.wav\n1\tcat\t0\t99999999999999999999\n", 2},
        {"ends before it starts", "recording\ta.wav\n1\tcat\t10\t10\n", 2},
        {"gloss outside Windows-1252", "recording\ta.wav\n1\t\xE6\x97\xA5\t0\t10\n", 2},
        {"broken UTF-8", "recording\ta.wav\n1\t\xC3\t0\t10\n", 2},
        {"word twice", "recording\ta.wav\n2\tcat\t0\t10\n2\tcat\t20\t30\n", 3},
    };
    for (const Case& c : cases) {
        const auto file = readSegmentFile(c.bytes);
        ASSERT_FALSE(file.ok()) << c.name;
        EXPECT_EQ(file.error().line, c.line) << c.name;
        EXPECT_FALSE(file.error().message.empty()) << c.name;
    }
}

// What the writer is given but the file cannot keep is refused before anything is written;
// everything else reads back as it was.
TEST(SegmentFile, CheckedWriterRefusesWhatWouldNotReadBack) {
    struct Case {
        const char* name;
        std::string recording;
        std::string gloss;
        bool kept;
    };
    // The recording's name cannot hold a line break, lone CR, tab or zero byte. A gloss with a tab
    // or line break is kept by writing a blank in its place, so only the word number is compared
    // for it.
    const Case cases[] = {
        {"plain", "rec/SCREEN.wav", "cat", true},
        {"blanks and commas", "my rec, take 2.wav", "hot dog", true},
        {"line break in the name", "two\nlines.wav", "cat", false},
        {"lone CR in the name", "two\rlines.wav", "cat", false},
        {"tab in the name", "a\tb.wav", "cat", false},
        {"zero byte in the name", std::string("a\0b.wav", 7), "cat", false},
        {"tab in a gloss, written as a blank", "a.wav", "hot\tdog", true},
        {"line break in a gloss, written as a blank", "a.wav", "hot\r\ndog", true},
    };
    for (const Case& c : cases) {
        SegmentFile file;
        file.recording = c.recording;
        file.lines = {{3, c.gloss, {10, 20}}};
        std::string problem;
        // On refusal no bytes come back and problem says why. In these cases it always names the
        // recording's name.
        const auto bytes = checkedSegmentFile(file, &problem);
        EXPECT_EQ(bytes.has_value(), c.kept) << c.name << ": " << problem;
        if (!bytes) {
            EXPECT_NE(problem.find("recording's name"), std::string::npos) << c.name;
            continue;
        }
        const auto back = readSegmentFile(*bytes);
        ASSERT_TRUE(back.ok()) << c.name;
        EXPECT_EQ(back->recording, c.recording) << c.name;
        EXPECT_EQ(back->lines.at(0).number, 3) << c.name;
    }
}

TEST(SegmentFile, WordsSaveLeavesOutAreNotNumbered) {
    SampleDocument sample;
    sample.samplePath = "/data/kim.qen";
    sample.recordingPath = "/data/SCREEN.wav";
    sample.lastIndex = 3;
    const char* glosses[] = {"cup", "dog\xD7", "fish", "goat"};
    for (int i = 0; i < 4; ++i) {
        WordEntry& entry = sample.entries[static_cast<std::size_t>(i)];
        // Word i spans i*1000 to i*1000+500; fish loses its span below.
        entry = word(glosses[i], "t", "s");
        entry.segment = Segment{i * 1000LL, i * 1000LL + 500};
    }
    sample.entries[2].segment.reset();

    // Fish still takes number 2 though it has no span and gets no line. Only the deleted dog
    // shifts the numbering.
    const SegmentFile file = segmentFileFrom(sample);
    // Sample and recording share /data, so the bare file name is written.
    EXPECT_EQ(file.recording, "SCREEN.wav");
    // The deleted dog is not written, so goat is the file's third word.
    EXPECT_EQ(file.lines,
              (std::vector<SegmentLine>{{1, "cup", {0, 500}}, {3, "goat", {3000, 3500}}}));
}

TEST(SegmentFile, LinesThatNameAnotherWordAreDroppedAndReturned) {
    SampleDocument sample;
    sample.samplePath = "/data/s/kim.qen";
    sample.lastIndex = 2;
    for (int i = 0; i < 3; ++i)
        sample.entries[static_cast<std::size_t>(i)].gloss = std::string(1, char('a' + i));
    SegmentFile file;
    file.recording = "../r.wav";
    file.lines = {{1, "a", {0, 10}}, {2, "x", {10, 20}}, {3, "c", {20, 30}}, {9, "i", {40, 50}}};

    const auto dropped = applySegmentFile(sample, file);

    EXPECT_EQ(dropped, (std::vector<SegmentLine>{{2, "x", {10, 20}}, {9, "i", {40, 50}}}));
    EXPECT_EQ(sample.entries[0].segment, (Segment{0, 10}));
    EXPECT_FALSE(sample.entries[1].segment.has_value());
    EXPECT_EQ(sample.entries[2].segment, (Segment{20, 30}));
    // "../r.wav" is resolved against the sample's directory /data/s, giving /data/r.wav.
    EXPECT_EQ(sample.recordingPath, "/data/r.wav");
}

TEST(SegmentFile, PathsBesideTheSample) {
    // The sample's extension is replaced by .qseg, or .qseg is appended when the name has none.
    // The dot in the directory /data.d is not taken as an extension.
    EXPECT_EQ(segmentPathFor("/data/kim screen.qen"), "/data/kim screen.qseg");
    EXPECT_EQ(segmentPathFor("/data.d/kim"), "/data.d/kim.qseg");
    EXPECT_EQ(recordingNameFor("/data/s/kim.qen", "/data/s/SCREEN.wav"), "SCREEN.wav");
    // A recording outside the sample's directory is named with "../", and recordingPathFor
    // resolves that back. An absolute name is used as it stands.
    EXPECT_EQ(recordingNameFor("/data/s/kim.qen", "/data/rec/a.mp3"), "../rec/a.mp3");
    EXPECT_EQ(recordingPathFor("/data/s/kim.qen", "../rec/a.mp3"), "/data/rec/a.mp3");
    EXPECT_EQ(recordingPathFor("/data/s/kim.qen", "/elsewhere/a.wav"), "/elsewhere/a.wav");
}

} // namespace
} // namespace quenlith
