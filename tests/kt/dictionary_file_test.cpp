/*
 * Tests readDictionaryFile, which turns gloss and target pairs into a PhoneticDictionary whose
 * entries are numbered from 1. Glosses are cut to kGlossWidth and targets to kTargetWidth, and a
 * letter index is built only when asked for. Reading stops at kMaxDictionaryEntries and sets
 * cutAtLimit, and progress goes to an optional callback. A randomized test compares every result
 * with FieldReader reading the same bytes field by field, so the fast reader and FieldReader must
 * split any input into the same pairs.
 */
#include "kt/dictionary_file.h"

#include "core/text_io.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace quenlith {
namespace {

// Pairs "gloss,target" one per line.
std::string pairs(const std::vector<std::string>& glosses) {
    // Example: pairs({"a", "b"}) is "a,t\r\nb,t\r\n", every gloss paired with the target "t".
    std::string bytes;
    for (const auto& gloss : glosses)
        bytes += gloss + ",t\r\n";
    return bytes;
}

TEST(DictionaryFile, PairsLoadAsEntriesWhereverTheyStand) {
    // A pair on one line, a pair over two lines, and quoted fields load alike.
    const auto read = readDictionaryFile("bed,b\xEE"
                                         "d\r\nread\r\nrid\r\nread,r\xEE"
                                         "d\r\n\"red\",\"r\xEE"
                                         "d\"\r\n",
                                         true);
    ASSERT_TRUE(read.ok()) << read.error().message;
    const PhoneticDictionary& d = read->dictionary;
    // A line holding only "read" takes the next line, "rid", as its target, so five lines give
    // four entries.
    ASSERT_EQ(d.entryCount, 4);
    const std::vector<std::pair<std::string, std::string>> expected = {{"bed", "b\xEE"
                                                                               "d"},
                                                                       {"read", "rid"},
                                                                       {"read", "r\xEE"
                                                                                "d"},
                                                                       {"red", "r\xEE"
                                                                               "d"}};
    for (int n = 1; n <= 4; ++n) {
        const auto& [gloss, target] = expected[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(d.entryGloss(n), gloss) << n;
        EXPECT_EQ(d.entryTarget(n), target) << n;
    }
    // Lookups outside 1 to entryCount give empty text rather than failing.
    EXPECT_TRUE(d.entryGloss(0).empty()) << "entry 0 is never filled";
    EXPECT_TRUE(d.entryGloss(5).empty()) << "nothing past the last entry";
    EXPECT_FALSE(read->cutAtLimit);
}

TEST(DictionaryFile, LongFieldsAreCutToTheirWidths) {
    const std::string gloss30(30, 'g');
    const std::string target25 = "abcdefghijklmnopqrstuvwxy";
    const auto read = readDictionaryFile(gloss30 + "," + target25 + "\r\n", true);
    ASSERT_TRUE(read.ok());
    // A 30-byte gloss keeps its first 24 bytes, and a 25-byte target keeps its first 20.
    EXPECT_EQ(read->dictionary.entryGloss(1), gloss30.substr(0, 24));
    EXPECT_EQ(read->dictionary.entryTarget(1), target25.substr(0, 20));
}

TEST(DictionaryFile, FieldsFarFromTheirGlossLoadWhole) {
    // Whatever stands between a gloss and its target (blanks, a quoted field's tail), the
    // fields come back as written, and so do the entries around them.
    const std::string blanks(300, ' ');
    const std::string tail(400, 'x');
    struct Case {
        const char* name;
        std::string file;
        std::string gloss;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"blanks before the target", "cat," + blanks + "k1\r\n", "cat", "k1"},
        {"a quoted gloss's tail", "\"cat\"" + tail + ",k1\r\n", "cat", "k1"},
        {"a long gloss", std::string(290, 'g') + ",k1\r\n", std::string(24, 'g'), "k1"},
        {"the target on a later line", "cat\r\n" + blanks + "k1\r\n", "cat", "k1"},
    };
    for (const Case& c : cases) {
        // Entries on each side show that the odd middle entry moves no field into its neighbours.
        const auto read = readDictionaryFile("ant,a\r\n" + c.file + "zoo,z\r\n", true);
        ASSERT_TRUE(read.ok()) << c.name;
        const PhoneticDictionary& d = read->dictionary;
        ASSERT_EQ(d.entryCount, 3) << c.name;
        EXPECT_EQ(d.entryGloss(2), c.gloss) << c.name;
        EXPECT_EQ(d.entryTarget(2), c.target) << c.name;
        EXPECT_EQ(d.entryTarget(1), "a") << c.name;
        EXPECT_EQ(d.entryGloss(3), "zoo") << c.name;
        EXPECT_EQ(d.entryTarget(3), "z") << c.name;
    }
}

TEST(DictionaryFile, BlankLinesBetweenAndAfterPairsAreNoEntries) {
    // Blank lines, including one with only blanks, are skipped between pairs and at the end.
    const auto read = readDictionaryFile("a,1\r\n\r\n  \r\nb,2\r\n\r\n\r\n", true);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read->dictionary.entryCount, 2);
    EXPECT_EQ(cutAtFirstBlank(read->dictionary.entryGloss(2)), "b");
    EXPECT_EQ(cutAtFirstBlank(read->dictionary.entryTarget(2)), "2");

    // Long runs of blank lines, between pairs and at the end (their cost is measured in the
    // dictionary benchmark), and a DOS end-of-file byte.
    const std::string run(200000, '\n');
    const auto many = readDictionaryFile("a,1\r\n" + run + "b,2\r\n" + run + "\x1A", true);
    ASSERT_TRUE(many.ok()) << many.error().message;
    EXPECT_EQ(many->dictionary.entryCount, 2);
    EXPECT_EQ(cutAtFirstBlank(many->dictionary.entryTarget(2)), "2");
}

TEST(DictionaryFile, BrokenFilesFailWithTheLine) {
    struct Case {
        const char* name;
        std::string bytes;
        int line;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"last gloss without target", "a,1\r\nb,2\r\ncat\r\n", 3,
         "the file ends inside a pair: the gloss \"cat\" has no target"},
        {"empty", "", 0, "the file holds no gloss and target pairs"},
        {"only blank lines", "\r\n \r\n", 0, "the file holds no gloss and target pairs"},
        // A file of NUL bytes is one endless gloss; the message quotes only its start.
        {"megabyte of NUL bytes", std::string(1 << 20, '\0'), 1,
         "the file ends inside a pair: the gloss \"                                        ...\" "
         "has no target"},
        {"DOS end-of-file byte after a gloss", "a,1\r\nb\x1A", 2,
         "the file ends inside a pair: the gloss \"b\" has no target"},
    };
    for (const auto& c : cases) {
        const auto read = readDictionaryFile(c.bytes, true);
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.error().line, c.line) << c.name;
        EXPECT_EQ(read.error().message, c.message) << c.name;
    }
}

TEST(DictionaryFile, LetterIndexPointsAtEachLettersFirstEntry) {
    struct Case {
        const char* name;
        std::vector<std::string> glosses;
        std::vector<std::pair<char, int>> starts; // letter, entry; every other slot stays 0
    };
    const std::vector<Case> cases = {
        {"a to d",
         {"apple", "ax", "bat", "cat", "cow", "dog"},
         {{'a', 1}, {'b', 3}, {'c', 4}, {'d', 6}}},
        // Without b words, the c words still have the c slot.
        {"b missing", {"apple", "cat", "dog"}, {{'a', 1}, {'c', 2}, {'d', 3}}},
        {"capitals group with their letter", {"Abe", "ant", "Bob", "bus"}, {{'a', 1}, {'b', 3}}},
        // Characters other than a to z open no slot, and a letter met again later keeps its
        // first start.
        {"other initials",
         {"1st", "apple", "zoo",
          "\xE9"
          "clair"},
         {{'a', 2}, {'z', 3}}},
        {"letter again", {"apple", "bat", "ant"}, {{'a', 1}, {'b', 2}}},
    };
    for (const auto& c : cases) {
        // The second argument is true, so a letter index is built.
        const auto read = readDictionaryFile(pairs(c.glosses), true);
        ASSERT_TRUE(read.ok()) << c.name;
        // Slot letter - 'a' + 1 holds the first entry for that letter, 'a' in slot 1 and 'z' in
        // slot 26; slot 0 and slot 27 stay 0 in every case here.
        std::array<int, 28> expected{};
        for (const auto& [letter, entry] : c.starts)
            expected[static_cast<std::size_t>(letter - 'a' + 1)] = entry;
        EXPECT_EQ(read->dictionary.letterStart, expected) << c.name;
    }

    // With false as the second argument, every slot stays 0.
    const auto spanish = readDictionaryFile(pairs({"agua", "casa"}), false);
    ASSERT_TRUE(spanish.ok());
    EXPECT_EQ(spanish->dictionary.letterStart, (std::array<int, 28>{}))
        << "no index when asked for none";
}

TEST(DictionaryFile, AtMost63000EntriesAreRead) {
    std::string bytes;
    // Two pairs more than the limit, named w0 upward, so the last entry kept is w(limit - 1).
    for (int i = 0; i < kMaxDictionaryEntries + 2; ++i)
        bytes += "w" + std::to_string(i) + ",t\r\n";
    const auto read = readDictionaryFile(bytes, true);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->dictionary.entryCount, kMaxDictionaryEntries);
    EXPECT_TRUE(read->cutAtLimit);
    EXPECT_EQ(cutAtFirstBlank(read->dictionary.entryGloss(kMaxDictionaryEntries)),
              "w" + std::to_string(kMaxDictionaryEntries - 1));
}

TEST(DictionaryFile, ExactlyTheLimitIsNotCut) {
    std::string bytes;
    for (int i = 0; i < kMaxDictionaryEntries; ++i)
        bytes += "w,t\r\n";
    // Exactly the limit plus a trailing blank line: the blank line is no further pair, so
    // cutAtLimit stays false.
    const auto read = readDictionaryFile(bytes + "\r\n", true);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->dictionary.entryCount, kMaxDictionaryEntries);
    EXPECT_FALSE(read->cutAtLimit);
}

TEST(DictionaryFile, ProgressIsReportedEveryFewHundredEntries) {
    std::vector<int> reported;
    // 1250 entries give calls at 500 and 1000 only; no call is made for the 250 left over at the
    // end.
    const auto read = readDictionaryFile(pairs(std::vector<std::string>(1250, "w")), true,
                                         [&](int n) { reported.push_back(n); });
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(reported, (std::vector<int>{500, 1000}));
}

TEST(DictionaryFile, FieldsAreThoseTheFieldReaderReads) {
    // The reader finds the end of a field many bytes at a time; whatever the bytes, and
    // wherever a field ends against the end of the buffer, it must cut the same fields as the
    // field reader does one byte at a time.
    const std::string alphabet = "ab,,\r\n\n \t\"\x01\xE9\x1A";
    // A fixed seed makes every round repeat, so a failure can be reproduced.
    std::mt19937 random(31);
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 69, taken from an alphabet of commas, line ends, blanks, tabs,
        // quotes, control bytes, high bytes and the end-of-file byte.
        std::string bytes(random() % 70, ' ');
        for (char& c : bytes)
            c = alphabet[random() % alphabet.size()];
        SCOPED_TRACE(::testing::PrintToString(bytes));

        std::vector<std::pair<std::string, std::string>> expected;
        int failedAt = -1;
        FieldReader reader(bytes);
        while (!reader.onlyBlankLinesLeft()) {
            const int line = reader.line();
            const std::string gloss = *reader.readField();
            // An empty gloss that moved the reader to a later line was a blank line, not a pair.
            if (gloss.empty() && reader.line() > line) continue;
            const auto target = reader.readField();
            // A gloss without a target fails the whole file at the gloss's line.
            if (!target) {
                failedAt = line;
                break;
            }
            expected.emplace_back(gloss.substr(0, kGlossWidth), target->substr(0, kTargetWidth));
        }

        const auto read = readDictionaryFile(bytes, true);
        if (failedAt >= 0 || expected.empty()) {
            ASSERT_FALSE(read.ok());
            // With no pairs and no failure the error line is 0; otherwise it is the line of the
            // gloss left without a target.
            EXPECT_EQ(read.error().line, expected.empty() && failedAt < 0 ? 0 : failedAt);
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.error().message;
        ASSERT_EQ(read->dictionary.entryCount, static_cast<int>(expected.size()));
        for (int n = 1; n <= read->dictionary.entryCount; ++n) {
            EXPECT_EQ(read->dictionary.entryGloss(n),
                      expected[static_cast<std::size_t>(n - 1)].first);
            EXPECT_EQ(read->dictionary.entryTarget(n),
                      expected[static_cast<std::size_t>(n - 1)].second);
        }
    }
}

} // namespace
} // namespace quenlith
