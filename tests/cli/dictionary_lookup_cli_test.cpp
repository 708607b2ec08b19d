/*
 * Runs the lookup command in process against a fake KT folder and checks its tab-separated output:
 * a word with two forms, or the word with not found. A dictionary can also be named on the command
 * line, and bad arguments or a broken KT folder give status 2, the reason on standard error and
 * nothing on standard output.
 */
#include "cli/lookup_cli.h"

#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quenlith {
namespace {

using testing::FakeWorld;

// A KT folder whose data.loc makes row 0, the US English dictionary, the active one.
struct CliWorld {
    // Copies the English test dictionary into the fake folder and writes a small Spanish one,
    // data.loc, a ten-row catalogue whose first two rows are real, and quen.spn.
    CliWorld() {
        std::ifstream in(QUENLITH_TEST_DATA "/dictionary/english.qnd", std::ios::binary);
        world.write("kt/USAEngli.qnd", {std::istreambuf_iterator<char>(in), {}});
        world.write("kt/Spanish.qnd", "taxi,taksi\r\n");
        world.write("kt/data.loc",
                    "/data/\r\n 1 \r\n 0 \r\nabc\r\n" + std::string(35, '0') + "100\r\n");
        std::string catalog = "USAEnglish,x,I,I\xFC,0,0\r\nSpanish,x,e,in,0,0\r\n";
        // Rows 2 to 9 are filled with none, so the catalogue has ten rows.
        for (int row = 2; row < 10; ++row)
            catalog += "none,none,,,0,0\r\n";
        world.write("kt/quen.dct", catalog);
        world.write("kt/quen.spn", "s,c before e\r\n");
    }

    // Both streams are cleared first, so one CliWorld can run several commands, and each check
    // sees only the latest run's output.
    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        return runLookupCommand(args, world.path("kt"), out, err);
    }

    FakeWorld world;
    std::ostringstream out, err;
};

TEST(LookupCli, OneLinePerWordInIpaOrCodes) {
    CliWorld cli;
    // Every word gets one line; a word missing from the dictionary, the non-Latin one included,
    // prints not found and the run still exits 0.
    ASSERT_EQ(cli.run({"cats", "read", "zebra", "\xE7\x8C\xAB"}), 0) << cli.err.str();
    EXPECT_EQ(cli.out.str(), "cats\tk\u00E6ts\tk\u00E6ts\n"
                             "read\trid\tr\u025Bd\n"
                             "zebra\tnot found\n"
                             "\xE7\x8C\xAB\tnot found\n");
    EXPECT_EQ(cli.err.str(), "");

    // --kt overrides the folder passed in, here with a trailing slash; --codes prints hex codes
    // instead of IPA.
    ASSERT_EQ(cli.run({"--codes", "--kt", cli.world.path("kt/"), "making"}), 0);
    EXPECT_EQ(cli.out.str(), "making\t6D 65 49 6B 49 4E\t6D 65 49 6B 49 4E\n");
}

TEST(LookupCli, ADictionaryNamedOnTheCommandLine) {
    CliWorld cli;
    // Spanish: its catalogue row applies, so a word it lacks is made by the rules.
    ASSERT_EQ(cli.run({"--dictionary", cli.world.path("kt/Spanish.qnd"), "taxi", "casa"}), 0)
        << cli.err.str();
    EXPECT_EQ(cli.out.str(), "taxi\ttaksi\ttaksi\ncasa\tkasa\tkasa\n");

    // This dictionary has no catalogue row and lacks cats, yet cats comes out as kats, built from
    // cat.
    const std::string other = cli.world.write("mine/other.qnd", "cat,kat\r\n");
    ASSERT_EQ(cli.run({"--dictionary", other, "cats"}), 0);
    EXPECT_EQ(cli.out.str(), "cats\tkats\tkats\n");
}

TEST(LookupCli, BadInputIsReportedWithAnExitCode) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
        bool breakKt = false;
    };
    const std::vector<Case> cases = {
        {{}, 2, "no word to look up"},
        {{"--codes"}, 2, "no word to look up"},
        {{"--frobnicate", "cat"}, 2, "unknown option '--frobnicate'"},
        {{"cat", "--kt"}, 2, "--kt needs a value"},
        {{"--dictionary", "/nowhere/x.qnd", "cat"}, 2, "/nowhere/x.qnd cannot be read"},
        {{"cat"}, 2, "data.loc", true},
    };
    // Each case gets a fresh CliWorld, so removing data.loc affects only the case that asks for
    // it.
    for (const auto& c : cases) {
        CliWorld cli;
        if (c.breakKt) std::remove(cli.world.path("kt/data.loc").c_str());
        EXPECT_EQ(cli.run(c.args), c.exitCode) << c.message;
        EXPECT_NE(cli.err.str().find(c.message), std::string::npos) << cli.err.str();
        EXPECT_EQ(cli.out.str(), "") << c.message;
    }

    CliWorld cli;
    // --help prints the usage text and exits 0; after -- even an option name is looked up as a
    // word.
    EXPECT_EQ(cli.run({"--help"}), 0);
    EXPECT_EQ(cli.out.str(), kLookupUsage);
    EXPECT_EQ(cli.run({"--", "--codes"}), 0) << "after -- every argument is a word";
    EXPECT_EQ(cli.out.str(), "--codes\tnot found\n");
}

} // namespace
} // namespace quenlith
