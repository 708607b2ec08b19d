/*
 * Checks the Praat TextGrid reader and writer, and the two bridges between a grid and a sample
 * document. Reading is tried on the short and long text formats, a UTF-8 byte-order mark, UTF-16
 * in both byte orders and a leading ! comment, and each must give the same kExpected grid. The
 * long-format case comes from writeTextGrid, so the writer and reader must agree. Malformed input
 * must fail with both a line number and a message fragment. textGridFromSample turns segmented
 * words into Gloss, Target and Transcription tiers, and pairTierWithWords matches a tier's labels
 * back to sample entries by gloss.
 */
#include "kt/textgrid.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

// A TextGrid as Praat writes it in its short text format: one Gloss tier with two words and a
// point tier, which the reader passes over. Praat's times carry the float's full digits.
const std::string kShortGrid = "File type = \"ooTextFile\"\nObject class = \"TextGrid\"\n\n"
                               "0\n1.5\n<exists>\n2\n"
                               "\"IntervalTier\"\n\"Gloss\"\n0\n1.5\n3\n"
                               "0\n0.50100000000000000\n\"\"\n"
                               "0.50100000000000000\n0.91700000000000004\n\"say \"\"hi\"\"\"\n"
                               "0.91700000000000004\n1.5\n\"two\nlines\"\n"
                               "\"TextTier\"\n\"clicks\"\n0\n1.5\n1\n0.7\n\"c\"\n";

// Times are whole milliseconds, so kShortGrid's 0.50100000000000000 and 0.91700000000000004
// seconds must land on 501 and 917. The text must come back with Praat's doubled quotes undone and
// its embedded newline kept. The clicks point tier has no counterpart here because the reader
// drops it.
const TextGrid kExpected{0,
                         1500,
                         {{"Gloss",
                           {{0, 501, ""}, {501, 917, "say \"hi\""}, {917, 1500, "two\nlines"}}}}};

// Makes the UTF-16 form of an ASCII string: a byte-order mark of FE FF or FF FE, then each byte
// paired with a zero byte, the zero first for big-endian and second for little-endian. For
// example, "ab" big-endian gives FE FF 00 61 00 62. Only ASCII input gives real UTF-16, since each
// char becomes one code unit.
std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (bigEndian) out += '\0';
        out += c;
        if (!bigEndian) out += '\0';
    }
    return out;
}

TEST(TextGrid, ReadsPraatsFormatsAndWritesWhatItReads) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short text", kShortGrid},
        {"long text", writeTextGrid(kExpected)},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kShortGrid},
        {"UTF-16 big-endian, as Praat saves non-ASCII text", utf16(kShortGrid, true)},
        {"UTF-16 little-endian", utf16(kShortGrid, false)},
        {"a comment after !", "! made by hand\n" + kShortGrid},
    };
    for (const auto& c : cases) {
        const auto grid = readTextGrid(c.bytes);
        // The reported line is printed with the message, so a failing encoding case shows where
        // the reader stopped.
        ASSERT_TRUE(grid.ok()) << c.name << ": line " << grid.error().line << ": "
                               << grid.error().message;
        EXPECT_EQ(grid.value(), kExpected) << c.name;
    }
    // The long format names each value for the reader's eye.
    const std::string written = writeTextGrid(kExpected);
    // The long format writes times in short form (0.501, not Praat's full digits). It puts a blank
    // before each line end, indents interval headers by eight spaces and their fields by twelve,
    // and doubles quotes inside text.
    EXPECT_NE(written.find("        intervals [2]:\n            xmin = 0.501 \n"
                           "            xmax = 0.917 \n            text = \"say \"\"hi\"\"\" \n"),
              std::string::npos)
        << written;
}

TEST(TextGrid, MalformedFilesAreRefusedWithTheLine) {
    const std::string head = "File type = \"ooTextFile\"\nObject class = \"TextGrid\"\n"
                             "xmin = 0\nxmax = 2\ntiers? <exists>\nsize = 1\n"
                             "class = \"IntervalTier\"\nname = \"w\"\nxmin = 0\nxmax = 2\n";
    const struct {
        const char* name;
        std::string bytes;
        // This is the line the reader reports, counted from 1. The odd UTF-16 case expects 0
        // because the byte count is rejected before any line is read.
        int line;
        const char* message;
    } cases[] = {
        {"empty", "\n", 1, "the file is empty"},
        {"a sample, not a grid", "111\r\n111\r\n", 1, "not a Praat text file"},
        {"binary", "File type = \"ooBinaryFile\"\n", 1, "binary Praat file"},
        {"another object", "\"ooTextFile\"\n\"Pitch 1\"\n", 2, "a Praat Pitch 1, not a TextGrid"},
        {"not Praat", "hello \"world\"", 1, "not a Praat text file"},
        {"cut short", head + "size = 1\nxmin = 0\nxmax = 2\n", 13, "an interval's text should be"},
        {"open quote", head + "size = 1\n0 2\n\"never\nclosed\n", 13, "closing quote is missing"},
        {"open bracket", head + "intervals [1\n", 11, "never closed"},
        {"a gap", head + "size = 2\n0 1 \"a\"\n1.2 2 \"b\"\n", 13, "interval 2 starts at 1.2 s"},
        {"backwards", head + "size = 2\n0 1 \"a\"\n1 0.5 \"b\"\n", 13, "ends where it starts or before"},
        {"short of its end", head + "size = 1\n0 1.5 \"a\"\n", 12, "ends at 1.5 s, not at its end (2 s)"},
        {"no intervals", head + "size = 0\n", 11, "tier 1 has no intervals"},
        {"a time that is no number", head + "size = 1\n0 1e999 \"a\"\n", 12, "a time in seconds"},
        {"a huge count", head + "size = 99999999999\n", 11, "a count from 0"},
        {"grid backwards", "\"ooTextFile\" \"TextGrid\" 2 1 <exists> 0", 1, "ends where it starts"},
        {"tier outside", "\"ooTextFile\" \"TextGrid\" 0 1 <exists> 1\n\"IntervalTier\" \"w\" 0 2 1\n",
         2, "outside the TextGrid"},
        {"another tier class", "\"ooTextFile\" \"TextGrid\" 0 1 <exists> 1\n\"Tier\" \"w\" 0 1 1\n",
         2, "not IntervalTier or TextTier"},
        {"a bad flag", "\"ooTextFile\" \"TextGrid\" 0 1 <maybe> 1\n", 1, "<exists> or <absent>"},
        {"odd UTF-16", std::string("\xFE\xFF\0x\0", 5), 0, "odd number of bytes"},
    };
    for (const auto& c : cases) {
        const auto grid = readTextGrid(c.bytes);
        ASSERT_FALSE(grid.ok()) << c.name;
        EXPECT_EQ(grid.error().line, c.line) << c.name << ": " << grid.error().message;
        EXPECT_NE(grid.error().message.find(c.message), std::string::npos)
            << c.name << ": " << grid.error().message;
    }
    // A file one byte over kMaxTextGridFileBytes is refused even when it is all blanks.
    EXPECT_FALSE(readTextGrid(std::string(kMaxTextGridFileBytes + 1, ' ')).ok());
}

// Every entry gets the given gloss and optional segment, with the fixed target kQt and
// transcription tQt. lastIndex is set to the last word, so an empty list gives -1.
SampleDocument sampleOf(std::vector<std::pair<std::string, std::optional<Segment>>> words) {
    SampleDocument sample;
    for (std::size_t i = 0; i < words.size(); ++i) {
        sample.entries[i].gloss = words[i].first;
        sample.entries[i].target = "kQt";
        sample.entries[i].transcription = "tQt";
        sample.entries[i].segment = words[i].second;
    }
    sample.lastIndex = static_cast<int>(words.size()) - 1;
    return sample;
}

TEST(TextGrid, TiersOfTheSegmentedWordsWithEmptyIntervalsBetween) {
    // Word 2 has no segment, word 4 is deleted, word 5's segment starts inside word 3's,
    // word 6 touches word 3.
    const SampleDocument sample = sampleOf({{"caf\xE9", Segment{100, 400}},
                                            {"dog", std::nullopt},
                                            {"cat", Segment{900, 1200}},
                                            {"gone\xD7", Segment{1300, 1400}},
                                            {"late", Segment{1100, 1500}},
                                            {"next", Segment{1200, 1250}}});
    std::vector<int> leftOut;
    const TextGrid grid = textGridFromSample(sample, 2000, &leftOut);
    // leftOut holds word numbers counted from 1: word 4 for its deleted mark and word 5 for
    // overlapping cat's 900 to 1200. Word 2 has no segment and is not listed. Word 6, starting
    // exactly at cat's 1200 end, does not count as overlapping.
    EXPECT_EQ(leftOut, (std::vector<int>{4, 5}));
    ASSERT_EQ(grid.tiers.size(), 3u);
    EXPECT_EQ(grid.endMs, 2000);
    // Gaps between kept segments, and from the last one to the given 2000 ms, become empty
    // intervals, so the tier covers 0 to 2000 with no holes.
    const std::vector<TextGridInterval> gloss = {{0, 100, ""},      {100, 400, "café"},
                                                 {400, 900, ""},    {900, 1200, "cat"},
                                                 {1200, 1250, "next"}, {1250, 2000, ""}};
    EXPECT_EQ(grid.tiers[0].name, "Gloss");
    EXPECT_EQ(grid.tiers[0].intervals, gloss);
    EXPECT_EQ(grid.tiers[1].name, "Target");
    // The three tiers share the Gloss tier's intervals, so index 1 is café's and index 3 is cat's.
    // The stored codes are converted on the way out: kQt becomes kæt and tQt becomes tæt.
    EXPECT_EQ(grid.tiers[1].intervals[1].text, "kæt");
    EXPECT_EQ(grid.tiers[2].name, "Transcription");
    EXPECT_EQ(grid.tiers[2].intervals[3].text, "tæt");
    // The grid reads back as written.
    const auto back = readTextGrid(writeTextGrid(grid));
    ASSERT_TRUE(back.ok()) << back.error().message;
    // Writing the grid and reading it back must reproduce it, empty intervals and converted text
    // included.
    EXPECT_EQ(back.value(), grid);

    // Without the recording's length, the grid ends with the last segment.
    EXPECT_EQ(textGridFromSample(sample, 0, nullptr).endMs, 1250);
    EXPECT_EQ(textGridFromSample(sample, 0, nullptr).tiers[0].intervals.back().text, "next");
}

TEST(TextGrid, IntervalsPairWithTheWordsInOrderByGloss) {
    // The entries are 0 café, 1 dog, 2 gone×, 3 cat, 4 dog. paired holds these 0-based indices,
    // unlike leftOut's word numbers counted from 1.
    const SampleDocument sample = sampleOf({{"caf\xE9", std::nullopt},
                                            {"dog", std::nullopt},
                                            {"gone\xD7", std::nullopt},
                                            {"cat", std::nullopt},
                                            {"dog", std::nullopt}});
    const struct {
        const char* name;
        std::vector<TextGridInterval> intervals;
        std::vector<std::pair<int, Segment>> paired;
        std::vector<std::string> unmatched;
    } cases[] = {
        {"every word", {{0, 1, "café"}, {1, 2, "dog"}, {2, 3, "cat"}, {3, 4, "dog"}},
         {{0, {0, 1}}, {1, {1, 2}}, {3, {2, 3}}, {4, {3, 4}}}, {}},
        {"a word passed over, blanks around a label, empty intervals",
         {{0, 1, ""}, {1, 2, " café "}, {2, 3, " "}, {3, 4, "cat"}, {4, 5, "dog"}},
         {{0, {1, 2}}, {3, {3, 4}}, {4, {4, 5}}}, {}},
        {"a label of no word, one out of order, a deleted word",
         {{0, 1, "cafe"}, {1, 2, "cat"}, {2, 3, "café"}, {3, 4, "gone×"}, {4, 5, "dog"}},
         {{3, {1, 2}}, {4, {4, 5}}}, {"cafe", "café", "gone×"}},
        {"a start before the recording", {{-5, 1, "café"}, {1, 2, "dog"}}, {{1, {1, 2}}}, {"café"}},
    };
    // Pairing only moves forward. Labels are trimmed of blanks, and blank labels are skipped
    // without being reported. In the third case cat pairs with word 3, and the later café and
    // gone× both name words before it, so both end up unmatched. In the last case an interval
    // starting at -5 is unmatched, and dog still pairs with word 1.
    for (const auto& c : cases) {
        const TextGridPairing pairing = pairTierWithWords(sample, {"w", c.intervals});
        EXPECT_EQ(pairing.paired, c.paired) << c.name;
        std::vector<std::string> unmatched;
        for (const TextGridInterval& interval : pairing.unmatched) unmatched.push_back(interval.text);
        EXPECT_EQ(unmatched, c.unmatched) << c.name;
    }
}

} // namespace
} // namespace quenlith
