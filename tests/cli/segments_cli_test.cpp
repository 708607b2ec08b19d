#include "cli/segments_cli.h"

#include "app/audio/sound_file_decoder.h"
#include "core/file_util.h"
#include "support/recordings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quenlith {
namespace {

// Three words in a sample and a recording of three tones (0.5-0.9 s, 1.7-2.1 s, 2.9-3.3 s).
struct CliWorld {
    CliWorld() {
        const std::string header = "111\r\n111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                                   "Quenlith\r\n" +
                                   std::string(401, ' ') + "\r\nir\r\n\r\n";
        std::ofstream(sample, std::ios::binary)
            << header << "caf\xE9,kQfe,kQfe,\r\ndog,dog,dOg,\r\nfish,fiS,fis,\r\n";
        EXPECT_TRUE(testing::writeThreeTones(folder, recording));
    }
    int segments(std::vector<std::string> args) {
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
    std::string qseg() const { return readWholeFile(folder + "kim.qseg").value_or("(none)"); }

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
        EXPECT_EQ(start.size() - start.find('.'), 4U) << line;
        EXPECT_EQ(end.size() - end.find('.'), 4U) << line;
        l.start = std::stod(start);
        l.end = std::stod(end);
        out.push_back(l);
    }
    return out;
}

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
    ASSERT_EQ(w.segment({"--audio", w.recording}), 0) << w.err.str();
    expectTones(w.out.str(), {{1, "caf\xC3\xA9"}, {2, "dog"}, {3, "fish"}}, {0.5, 1.7, 2.9});
    EXPECT_EQ(w.qseg(), "(none)");

    ASSERT_EQ(w.segment({"--audio", w.recording, "--from", "2", "--write"}), 0) << w.err.str();
    const std::string proposed = w.out.str();
    expectTones(proposed, {{2, "dog"}, {3, "fish"}}, {0.5, 1.7});
    EXPECT_EQ(w.qseg().substr(0, w.qseg().find('\n')), "recording\trec.wav");
    EXPECT_EQ(readWholeFile(w.sample).value(), qen) << "the sample file never changes";
    ASSERT_EQ(w.segments({"--kt", "/nowhere"}), 0) << w.err.str();
    EXPECT_EQ(w.out.str(), proposed) << "segments prints what segment stored";

    // Words with a segment keep it, and the word before them takes none of their stretches.
    ASSERT_EQ(w.segment({"--audio", w.recording, "--write"}), 0) << w.err.str();
    EXPECT_EQ(w.out.str(), "");
    ASSERT_EQ(w.segments({}), 0) << w.err.str();
    EXPECT_EQ(w.out.str(), proposed);
}

TEST(SegmentsCli, BadInputIsNamedWithExitStatus2) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string qseg;
        std::string message;
    };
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
    CliWorld w;
    std::ofstream(w.folder + "kim.qseg", std::ios::binary) << "recording\trec.wav\n1\tx\n";
    EXPECT_EQ(w.segments({}), 2);
    EXPECT_NE(w.err.str().find("kim.qseg, line 2"), std::string::npos);
}

} // namespace
} // namespace quenlith
