/*
 * Tests the command-line segment and segments commands and the interchange export, all run against
 * a fresh temporary folder that holds a sample file and a recording of three tones. segment either
 * finds word stretches from the pauses in the audio or reads them from a TextGrid. It prints them
 * as numbered, tab-separated lines and stores them in a .qseg file beside the sample only when
 * asked. segments prints what that file holds, and runInterchangeExport turns the stored segments
 * into TextGrid, EAF or CHAT. Status 0 means success; status 2 means bad input, with a message on
 * the error stream and nothing printed.
 */
#include "cli/segments_cli.h"

#include "app/audio/sound_file_decoder.h"
#include "core/file_util.h"
#include "kt/textgrid.h"
#include "support/eaf_structure.h"
#include "support/recordings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quenlith {
namespace {

// Three words in a sample and a recording of three tones (0.5-0.9 s, 1.7-2.1 s, 2.9-3.3 s).
struct CliWorld {
    CliWorld() {
        // The 401-space line is a fixed-width field; the aligned-export test writes a code into
        // its first column, counted back from the following line.
        const std::string header = "111\r\n111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                                   "Quenlith\r\n" +
                                   std::string(401, ' ') + "\r\nir\r\n\r\n";
        // The sample is written in binary so its CRLF line ends reach the parser unchanged; its
        // first gloss holds a single byte, which the commands print in its UTF-8 form.
        std::ofstream(sample, std::ios::binary)
            << header << "caf\xE9,kQfe,kQfe,\r\ndog,dog,dOg,\r\nfish,fiS,fis,\r\n";
        // EXPECT rather than ASSERT, since googletest's fatal assertions cannot be used in a
        // constructor; a failed write is recorded and the test goes on.
        EXPECT_TRUE(testing::writeThreeTones(folder, recording));
    }
    int segments(std::vector<std::string> args) {
        // Both streams are emptied first, so each call's output and errors can be compared on
        // their own.
        out.str({});
        err.str({});
        args.push_back(sample);
        return runSegmentsCommand(args, out, err);
    }
    int segment(std::vector<std::string> args) {
        out.str({});
        err.str({});
        args.push_back(sample);
        SoundFileDecoder decoder;
        return runSegmentCommand(args, decoder, out, err);
    }
    // The segment file is named after the sample, kim.qen giving kim.qseg. "(none)" separates a
    // missing file from an empty one.
    std::string qseg() const { return readWholeFile(folder + "kim.qseg").value_or("(none)"); }

    // dir must be declared before folder: members are initialised in declaration order, so folder
    // reads the path of a folder that already exists.
    QTemporaryDir dir;
    std::string folder = dir.path().toStdString() + "/";
    std::string sample = folder + "kim.qen";
    std::string recording = folder + "rec.wav";
    std::ostringstream out, err;
};

// The printed lines: number, gloss, start and end in seconds with three decimals.
struct Line {
    int number;
    std::string gloss;
    double start, end;
};
// Parses each printed line as number, tab, gloss, tab, start, tab, end; ignore(1) skips the tab
// after the number.
std::vector<Line> lines(const std::string& text) {
    std::vector<Line> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Line l;
        std::string start, end;
        fields >> l.number;
        fields.ignore(1);
        std::getline(fields, l.gloss, '\t');
        std::getline(fields, start, '\t');
        std::getline(fields, end, '\t');
        // This requires exactly three decimals. For "0.500" the size is 5 and the dot is at 1, so
        // 5 - 1 = 4. With no dot, find gives npos and the difference is not 4.
        EXPECT_EQ(start.size() - start.find('.'), 4U) << line;
        EXPECT_EQ(end.size() - end.find('.'), 4U) << line;
        l.start = std::stod(start);
        l.end = std::stod(end);
        out.push_back(l);
    }
    return out;
}

// Each tone lasts 0.4 s, so every end is checked as start + 0.4, with the same 0.02 s tolerance
// used for the start.
void expectTones(const std::string& text, const std::vector<std::pair<int, std::string>>& words,
                 const std::vector<double>& starts) {
    const auto found = lines(text);
    ASSERT_EQ(found.size(), words.size()) << text;
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].number, words[i].first) << text;
        EXPECT_EQ(found[i].gloss, words[i].second) << text;
        EXPECT_NEAR(found[i].start, starts[i], 0.02) << text;
        EXPECT_NEAR(found[i].end, starts[i] + 0.4, 0.02) << text;
    }
}

TEST(SegmentsCli, ProposesPrintsAndWritesOnlyWhenAsked) {
    CliWorld w;
    const std::string qen = readWholeFile(w.sample).value();
    // Without --write the proposal is only printed, so no .qseg exists afterwards.
    ASSERT_EQ(w.segment({"--audio", w.recording}), 0) << w.err.str();
    expectTones(w.out.str(), {{1, "caf\xC3\xA9"}, {2, "dog"}, {3, "fish"}}, {0.5, 1.7, 2.9});
    EXPECT_EQ(w.qseg(), "(none)");

    ASSERT_EQ(w.segment({"--audio", w.recording, "--from", "2", "--write"}), 0) << w.err.str();
    const std::string proposed = w.out.str();
    // With --from 2 numbering starts at word 2, but the audio is still read from its start, so
    // words 2 and 3 take the tones at 0.5 s and 1.7 s.
    expectTones(proposed, {{2, "dog"}, {3, "fish"}}, {0.5, 1.7});
    // The stored recording is named relative to the sample's folder: "rec.wav", not the full path.
    EXPECT_EQ(w.qseg().substr(0, w.qseg().find('\n')), "recording\trec.wav");
    EXPECT_EQ(readWholeFile(w.sample).value(), qen) << "the sample file never changes";
    // A --kt folder that does not exist does not stop segments from printing.
    ASSERT_EQ(w.segments({"--kt", "/nowhere"}), 0) << w.err.str();
    EXPECT_EQ(w.out.str(), proposed) << "segments prints what segment stored";

    // Words with a segment keep it, and the word before them takes none of their stretches.
    ASSERT_EQ(w.segment({"--audio", w.recording, "--write"}), 0) << w.err.str();
    // Empty output: nothing new is proposed, because word 1 is the only word without a segment and
    // the tones are already taken.
    EXPECT_EQ(w.out.str(), "");
    ASSERT_EQ(w.segments({}), 0) << w.err.str();
    EXPECT_EQ(w.out.str(), proposed);
}

// Each case runs in its own CliWorld, so a .qseg written by one case cannot reach the next.
TEST(SegmentsCli, BadInputIsNamedWithExitStatus2) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string qseg;
        std::string message;
    };
    // shared is only used to build the argument paths; they are moved into each case's own folder
    // before the call.
    CliWorld shared;
    const std::vector<Case> cases{
        {"no recording", {}, "", "needs the recording"},
        {"word number too big",
         {"--audio", shared.recording, "--from", "4"},
         "",
         "from 1 to 3, not 4"},
        {"not a number",
         {"--audio", shared.recording, "--min-pause", "long"},
         "",
         "--min-pause takes milliseconds"},
        {"unknown option", {"--audio", shared.recording, "--fast"}, "", "unknown option --fast"},
        {"undecodable", {"--audio", shared.sample}, "", "kim.qen: It cannot be decoded"},
        {"another recording",
         {"--audio", shared.recording},
         "recording\tother.wav\n1\tcaf\xC3\xA9\t0\t10\n",
         "holds segments of the recording"},
        {"malformed segment file",
         {"--audio", shared.recording},
         "recording\trec.wav\n1\tx\n",
         "kim.qseg, line 2"},
    };
    for (const Case& c : cases) {
        CliWorld w;
        if (!c.qseg.empty()) std::ofstream(w.folder + "kim.qseg", std::ios::binary) << c.qseg;
        std::vector<std::string> args = c.args;
        for (std::string& arg : args)
            if (arg.starts_with(shared.folder)) arg = w.folder + arg.substr(shared.folder.size());
        EXPECT_EQ(w.segment(args), 2) << c.name;
        EXPECT_NE(w.err.str().find(c.message), std::string::npos) << c.name << ": " << w.err.str();
        EXPECT_EQ(w.out.str(), "") << c.name;
    }
    // segments, too, refuses a malformed .qseg with status 2 and names the bad line.
    CliWorld w;
    std::ofstream(w.folder + "kim.qseg", std::ios::binary) << "recording\trec.wav\n1\tx\n";
    EXPECT_EQ(w.segments({}), 2);
    EXPECT_NE(w.err.str().find("kim.qseg, line 2"), std::string::npos);
}

// A TextGrid with one tier of the given intervals over 0-4 s.
std::string gridOf(const std::string& tierName, const std::vector<TextGridInterval>& labelled) {
    // Fills every gap with an empty interval so the tier covers 0-4000 ms without holes. For
    // intervals 500-900 and 1000-1500 the tier is: empty 0-500, 500-900, empty 900-1000,
    // 1000-1500, empty 1500-4000. Intervals must come in order without overlap.
    TextGridTier tier{tierName, {}};
    long long at = 0;
    for (const TextGridInterval& interval : labelled) {
        if (interval.startMs > at) tier.intervals.push_back({at, interval.startMs, ""});
        tier.intervals.push_back(interval);
        at = interval.endMs;
    }
    tier.intervals.push_back({at, 4000, ""});
    return writeTextGrid({0, 4000, {tier}});
}

TEST(SegmentsCli, TextGridExportThenImportGivesTheSameSegments) {
    CliWorld w;
    // Word 1 at 501-917 ms checks that millisecond values survive the round trip; word 2 is left
    // without a segment.
    std::ofstream(w.folder + "kim.qseg", std::ios::binary)
        << "recording\trec.wav\n1\tcaf\xC3\xA9\t501\t917\n3\tfish\t2900\t3300\n";
    ASSERT_EQ(w.segments({}), 0) << w.err.str();
    const std::string before = w.out.str();

    SoundFileDecoder decoder;
    std::ostringstream grid, err;
    ASSERT_EQ(runInterchangeExport(w.sample, {}, decoder, grid, err), 0) << err.str();
    // Exporting still succeeds when a word lacks a segment; that word is named as a warning.
    EXPECT_NE(err.str().find("word 2 (dog) has no segment"), std::string::npos) << err.str();
    const auto read = readTextGrid(grid.str());
    ASSERT_TRUE(read.ok()) << read.error().message;
    // As long as the recording (the tones end at 3.3 s, the file a little later).
    EXPECT_GT(read->endMs, 3300);
    ASSERT_EQ(read->tiers.size(), 3u);
    // The first tier ends with an empty interval, filling the time after the last segment.
    EXPECT_EQ(read->tiers[0].intervals.back().text, "");

    std::ofstream(w.folder + "kim.TextGrid", std::ios::binary) << grid.str();
    // With the .qseg removed, the import alone must rebuild the same segments that were printed
    // before.
    std::filesystem::remove(w.folder + "kim.qseg");
    ASSERT_EQ(w.segment({"--textgrid", w.folder + "kim.TextGrid", "--audio", w.recording,
                         "--write"}),
              0)
        << w.err.str();
    EXPECT_EQ(w.out.str(), before);
    ASSERT_EQ(w.segments({}), 0) << w.err.str();
    EXPECT_EQ(w.out.str(), before);

    // Without any segment there is no grid to write.
    std::filesystem::remove(w.folder + "kim.qseg");
    std::ostringstream none, noneErr;
    // With no segment at all the export fails with status 2.
    EXPECT_EQ(runInterchangeExport(w.sample, {}, decoder, none, noneErr), 2);
    EXPECT_NE(noneErr.str().find("no word has a segment"), std::string::npos) << noneErr.str();
}

TEST(SegmentsCli, TextGridImportNamesWhatDoesNotPairAndWritesOnlyWhatDoes) {
    const std::vector<TextGridInterval> words = {{500, 900, "caf\xC3\xA9"}, {1000, 1500, "cow"},
                                                 {2900, 3300, "fish"}};
    struct Case {
        const char* name;
        std::string grid;
        std::vector<std::string> args;
        std::string qseg; // the segment file before
        int status;
        std::string message;
        std::string written; // the segment file after
    };
    // fishOnly is the starting file for the failing cases; their expected file after the call is
    // the same text, so a failure writes nothing.
    const std::string fishOnly = "recording\trec.wav\n3\tfish\t2900\t3300\n";
    // Case 1: "cow" is no gloss of the sample, so it is only reported while the other two are
    // written. Case 4: the imported word 1 at 1.5-1.8 s falls inside word 2's stored 1.0-2.0 s, so
    // word 2's segment is dropped.
    const std::vector<Case> cases{
        {"two of three pair", gridOf("Words", words), {"--audio", "REC", "--write"}, "", 0,
         "\"cow\" at 1.000-1.500 s pairs with no word",
         "recording\trec.wav\n1\tcaf\xC3\xA9\t500\t900\n3\tfish\t2900\t3300\n"},
        {"none pair", gridOf("Words", {{0, 100, "cat"}}), {"--audio", "REC", "--write"}, "", 2,
         "nothing is written", "(none)"},
        {"a tier by name", gridOf("Words", words), {"--tier", "Target", "--write"}, fishOnly, 2,
         "no interval tier named Target (its interval tiers: Words)", fishOnly},
        {"a word that overlaps is cleared", gridOf("Words", {{1500, 1800, "caf\xC3\xA9"}}),
         {"--write"}, "recording\trec.wav\n2\tdog\t1000\t2000\n3\tfish\t2900\t3300\n", 0,
         "word 2's segment (1.000-2.000 s) overlaps word 1's",
         "recording\trec.wav\n1\tcaf\xC3\xA9\t1500\t1800\n3\tfish\t2900\t3300\n"},
        {"no recording yet", gridOf("Words", words), {"--write"}, "", 2, "has no recording yet",
         "(none)"},
        {"malformed", "File type = \"ooTextFile\"\nObject class = \"TextGrid\"\n0 1 <exists> 1\n"
                      "\"IntervalTier\" \"w\" 0 1 1\n0 0.5 \"x\"\n",
         {"--write"}, fishOnly, 2, "kim.TextGrid, line 5: tier 1's last interval ends at 0.5 s",
         fishOnly},
        {"pause options are for recordings", gridOf("Words", words), {"--from", "2"}, "", 2,
         "--from is not taken with --textgrid", "(none)"},
    };
    for (const Case& c : cases) {
        CliWorld w;
        const std::string gridPath = w.folder + "kim.TextGrid";
        std::ofstream(gridPath, std::ios::binary) << c.grid;
        if (!c.qseg.empty()) std::ofstream(w.folder + "kim.qseg", std::ios::binary) << c.qseg;
        std::vector<std::string> args = {"--textgrid", gridPath};
        // "REC" stands for the recording of the current case's own folder.
        for (const std::string& arg : c.args) args.push_back(arg == "REC" ? w.recording : arg);
        EXPECT_EQ(w.segment(args), c.status) << c.name << ": " << w.err.str();
        EXPECT_NE(w.err.str().find(c.message), std::string::npos) << c.name << ": " << w.err.str();
        EXPECT_EQ(w.qseg(), c.written) << c.name;
    }
}

TEST(SegmentsCli, AlignedExportsShowCodesByTheirNamesAndTakeTheSamplesLanguage) {
    CliWorld w;
    // Word 1 coded I, word 3's Target with a sound only Spanish uses (B).
    std::string sample = readWholeFile(w.sample).value();
    // find lands on the CRLF before "ir", and 401 characters back is the first column of the
    // padded line.
    sample.replace(sample.find("\r\nir\r\n") - 401, 1, "I");
    sample.replace(sample.find("fiS,fis"), 3, "fiB");
    std::ofstream(w.sample, std::ios::binary) << sample;
    std::ofstream(w.folder + "kim.qseg", std::ios::binary)
        << "recording\trec.wav\n1\tcaf\xC3\xA9\t501\t917\n3\tfish\t2900\t3300\n";
    SoundFileDecoder decoder;
    InterchangeOptions options;
    // The code letter is mapped to a name, and the exports show the name instead of the letter.
    options.codes = {{"I", "Imitated"}};
    options.dateTime = "2026-12-14T20:00:00Z";

    options.format = InterchangeFormat::Eaf;
    // The output lies in a subfolder, so the media reference in the EAF is relative to it:
    // "../rec.wav".
    options.outputPath = w.folder + "elan/kim.eaf";
    std::ostringstream eaf, err;
    ASSERT_EQ(runInterchangeExport(w.sample, options, decoder, eaf, err), 0) << err.str();
    EXPECT_EQ(testing::eafStructureProblems(eaf.str()), std::vector<std::string>{});
    EXPECT_NE(eaf.str().find("RELATIVE_MEDIA_URL=\"../rec.wav\""), std::string::npos);
    EXPECT_NE(eaf.str().find("TIER_ID=\"Code\""), std::string::npos);
    EXPECT_NE(eaf.str().find("<ANNOTATION_VALUE>Imitated</ANNOTATION_VALUE>"), std::string::npos);

    options.format = InterchangeFormat::Chat;
    std::ostringstream chat;
    ASSERT_EQ(runInterchangeExport(w.sample, options, decoder, chat, err), 0) << err.str();
    EXPECT_NE(chat.str().find("@Languages:\tspa\n"), std::string::npos) << chat.str();
    // The utterance carries the gloss and the word's 501-917 ms segment.
    EXPECT_NE(chat.str().find("@Media:\trec, audio\n*CHI:\tcaf\xC3\xA9 . \x15"
                              "501_917\x15\n"),
              std::string::npos)
        << chat.str();
    EXPECT_NE(chat.str().find("%cod:\tImitated\n"), std::string::npos) << chat.str();
    // The language asked for wins over the Targets' evidence.
    options.spanish = false;
    std::ostringstream english;
    ASSERT_EQ(runInterchangeExport(w.sample, options, decoder, english, err), 0) << err.str();
    EXPECT_NE(english.str().find("@Languages:\teng\n"), std::string::npos) << english.str();
}

} // namespace
} // namespace quenlith
