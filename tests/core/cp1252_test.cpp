#include "core/cp1252.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace quenlith;

namespace {

TEST(Windows1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::u16string text = decode1252(all);
    ASSERT_EQ(text.size(), 256u);
    bool refused = true;
    EXPECT_EQ(encode1252(text, &refused), all);
    EXPECT_FALSE(refused);
    // The decoded characters are all different, otherwise two bytes would share a glyph.
    EXPECT_EQ(text.size(), std::set<char16_t>(text.begin(), text.end()).size());
}

TEST(Windows1252, StandardMappings) {
    const std::pair<unsigned char, char16_t> cases[] = {
        {0x41, u'A'},   {0x80, u'€'},   {0x81, 0x0081},    {0x8A, u'Š'}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, u'\u2019'}, {0x99, u'™'}, {0x9D, 0x009D},
        {0x9F, u'Ÿ'},   {0xA0, 0x00A0}, {0xD7, u'×'},      {0xE9, u'é'}, {0xFF, u'ÿ'}};
    for (const auto& [byte, ch] : cases) {
        EXPECT_EQ(unicodeFrom1252(byte), ch) << int(byte);
        EXPECT_EQ(windows1252From(ch), byte) << int(byte);
    }
}

TEST(Windows1252, RefusesCharactersOutsideTheSet) {
    // U+0080 is not the byte 0x80 (that is the euro sign).
    for (char16_t ch : {char16_t(0x0080), char16_t(0x0100), u'ə', u'θ', char16_t(0xD83D)})
        EXPECT_EQ(windows1252From(ch), std::nullopt) << int(ch);

    bool refused = false;
    EXPECT_EQ(encode1252(u"aəb€", &refused), "ab\x80");
    EXPECT_TRUE(refused);
    EXPECT_EQ(encode1252(u"ab", &refused), "ab");
    EXPECT_FALSE(refused);
}

TEST(Windows1252, CaseMapping) {
    // Upper and lower halves of each pair, in Windows-1252 bytes.
    const std::string upper = "AZ\xC0\xC9\xD1\xDE\x8A\x8C\x8E\x9F";
    const std::string lower = "az\xE0\xE9\xF1\xFE\x9A\x9C\x9E\xFF";
    EXPECT_EQ(toLower1252(upper), lower);
    EXPECT_EQ(toUpper1252(lower), upper);

    // × and ÷ sit among the letters but are no letters; ß, µ and digits have no partner.
    const std::string unchanged = "\xD7\xF7\xDF\xB5"
                                  "09 ,@[`{";
    EXPECT_EQ(toLower1252(unchanged), unchanged);
    EXPECT_EQ(toUpper1252(unchanged), unchanged);
}

TEST(Utf8, RoundTripIncludingSurrogatePairs) {
    const std::u16string text = u"a\u00E9\u0259\u20AC\U0001F600z";
    const std::string utf8 = utf8FromUtf16(text);
    EXPECT_EQ(utf8, "a\xC3\xA9\xC9\x99\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(utf16FromUtf8(utf8), text);
}

TEST(Utf8, InvalidInputBecomesReplacementCharacters) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xC3", u"\uFFFD"}, // cut off at the end
        {"\xC3"
         "a",
         u"\uFFFDa"},                                      // continuation missing
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xE2\x82", u"\uFFFD"},
        {"\x80", u"\uFFFD"}};
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(utf16FromUtf8(bytes), expected) << testing::PrintToString(bytes);
}

TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
    const std::u16string text = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    EXPECT_EQ(utf8FromUtf16(text), "a\xEF\xBF\xBD"
                                   "b\xEF\xBF\xBD");
}

TEST(Utf8, From1252) {
    EXPECT_EQ(utf8From1252("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

} // namespace
