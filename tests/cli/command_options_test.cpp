/*
 * Checks parseCommandLine, which sorts arguments against a table of known options into a map of
 * values, a set of flags and a list of files, and wordRange, which reads a --words range.
 * Table-driven cases cover the attached and separate value forms, repeats, -- and a lone -, help,
 * and the error messages for unknown options and missing values in both naming styles.
 */
#include "cli/command_options.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

// Each entry is a name and whether it takes a value: --kt and -o take one, and --write is a flag.
constexpr CommandOption kOptions[] = {{"--kt", true}, {"-o", true}, {"--write", false}};

using Values = std::map<std::string, std::string, std::less<>>;
using Flags = std::set<std::string, std::less<>>;
using Files = std::vector<std::string>;

TEST(CommandOptions, SortsArgumentsIntoValuesFlagsAndFiles) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Values values;
        Flags flags;
        Files files;
        bool help = false;
    };
    // A value-taking option uses up the next argument even when it starts with -, only the first =
    // splits name from value, and the last repeat wins; --help sets help, stops further checking
    // so a later --unknown gives no error, and is not kept as a flag.
    const Case cases[] = {
        {"value as next argument", {"--kt", "dir", "a.qen"}, {{"--kt", "dir"}}, {}, {"a.qen"}},
        {"value after =", {"--kt=dir", "a.qen"}, {{"--kt", "dir"}}, {}, {"a.qen"}},
        {"empty value after =", {"--kt="}, {{"--kt", ""}}, {}, {}},
        {"value holding =", {"--kt=a=b"}, {{"--kt", "a=b"}}, {}, {}},
        {"value starting with -", {"--kt", "--write"}, {{"--kt", "--write"}}, {}, {}},
        {"short option", {"-o", "out.csv"}, {{"-o", "out.csv"}}, {}, {}},
        {"repeated option keeps the last", {"--kt", "a", "--kt=b"}, {{"--kt", "b"}}, {}, {}},
        {"flag", {"a.qen", "--write", "b.qen"}, {}, {"--write"}, {"a.qen", "b.qen"}},
        {"- alone is a file", {"-"}, {}, {}, {"-"}},
        {"-- ends the options",
         {"--write", "--", "-kim.qen", "--kt"},
         {},
         {"--write"},
         {"-kim.qen", "--kt"}},
        {"--help", {"a.qen", "--help", "--unknown"}, {}, {}, {"a.qen"}, true},
        {"-h", {"-h"}, {}, {}, {}, true},
        {"--help after -- is a file", {"--", "--help"}, {}, {}, {"--help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto parsed = parseCommandLine(c.args, kOptions, &error);
        // The error text is streamed, so a failing parse shows its message.
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->values, c.values);
        EXPECT_EQ(parsed->flags, c.flags);
        EXPECT_EQ(parsed->files, c.files);
        EXPECT_EQ(parsed->help, c.help);
    }
}

TEST(CommandOptions, WrongArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
        UnknownOptionNamed named = UnknownOptionNamed::AsTyped;
    };
    // Names match case-sensitively, so --KT is unknown, and a flag given =value is unknown too; an
    // error before --help still fails the parse; InQuotes puts quotes only around an unknown
    // option's name, not around the needs-a-value message.
    const Case cases[] = {
        {{"--colour", "a.qen"}, "unknown option --colour"},
        {{"--colour=red"}, "unknown option --colour=red"},
        {{"-x"}, "unknown option -x"},
        {{"--KT", "dir"}, "unknown option --KT"},
        {{"--write=yes"}, "unknown option --write=yes"},
        {{"a.qen", "--kt"}, "--kt needs a value"},
        {{"-o"}, "-o needs a value"},
        {{"--kt", "dir", "--bogus", "--help"}, "unknown option --bogus"},
        {{"--colour=red"}, "unknown option '--colour=red'", UnknownOptionNamed::InQuotes},
        {{"a.qen", "--kt"}, "--kt needs a value", UnknownOptionNamed::InQuotes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.args, kOptions, &error, c.named));
        EXPECT_EQ(error, c.error);
    }
}

// The word ranges --words takes: N-M or N, numbered from 1, in order.
TEST(CommandOptions, WordRanges) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> range;
    };
    // Numbers start at 1 and a range may not run backwards; a single N means N to N, and a missing
    // end, extra dash, letters, empty text or a ten-digit number all give no range.
    const Case cases[] = {
        {"2-5", std::pair{2, 5}}, {"7", std::pair{7, 7}},  {"3-3", std::pair{3, 3}},
        {"5-2", std::nullopt},    {"0-4", std::nullopt},   {"1-", std::nullopt},
        {"-3", std::nullopt},     {"a-b", std::nullopt},   {"", std::nullopt},
        {"1-2-3", std::nullopt},  {"1234567890", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wordRange(c.text), c.range);
    }
}

} // namespace
} // namespace quenlith
