// Every writer given values that were never read from a file: they are refused, or they read
// back as they were. The values are drawn from the characters that formats trip on.
#include "support/writer_properties.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quenlith {
namespace {

// Strings of up to 12 characters, mostly the ones a format gives a meaning to.
class TrickyStrings {
  public:
    std::string next() {
        static const std::string kAlphabet("\t\r\n\0\",' a\xE9\x81\x1A\xFF=/\\", 16);
        std::string text(length_(random_), ' ');
        for (char& c : text)
            c = kAlphabet[pick_(random_) % kAlphabet.size()];
        return text;
    }

  private:
    std::mt19937 random_{20261214};
    std::uniform_int_distribution<std::size_t> length_{0, 12};
    std::uniform_int_distribution<std::size_t> pick_{0, 1000};
};

TEST(WriterProperties, ValuesAreRefusedOrReadBack) {
    TrickyStrings strings;
    for (int i = 0; i < 20000; ++i) {
        const std::string first = strings.next();
        const std::string second = strings.next();
        const char* broken = writer_properties::segmentFile(first, second);
        ASSERT_EQ(broken, nullptr) << broken << ": " << testing::PrintToString(first) << " "
                                   << testing::PrintToString(second);
        broken = writer_properties::settingsFile(first, second);
        ASSERT_EQ(broken, nullptr) << broken << ": " << testing::PrintToString(first) << " "
                                   << testing::PrintToString(second);
        broken = writer_properties::wordListName(first);
        ASSERT_EQ(broken, nullptr) << broken << ": " << testing::PrintToString(first);
    }
}

// The cases that broke: a recording or a list named with a line break, a folder with a quote
// and a comma.
TEST(WriterProperties, NamesThatBrokeAFile) {
    EXPECT_FALSE(checkedSegmentFile({"two\nlines.wav", {{1, "cat", {0, 10}}}}, nullptr));
    EXPECT_FALSE(checkedSegmentFile({"lone\rcr.wav", {{1, "cat", {0, 10}}}}, nullptr));
    WordList list;
    list.records.push_back({"cat", "kat"});
    std::string problem;
    EXPECT_FALSE(checkedSampleFromWordList(list, "TWO\nLINES", "1/2/2026", &problem));
    EXPECT_NE(problem.find("header line"), std::string::npos) << problem;
    EXPECT_EQ(writer_properties::settingsFile("/home/u/kt \"x\", y/", "\""), nullptr);
}

} // namespace
} // namespace quenlith
