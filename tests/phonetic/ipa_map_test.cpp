#include "phonetic/ipa_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quenlith {
namespace {

std::string bytes(std::initializer_list<int> codes) {
    std::string s;
    for (const int c : codes)
        s += static_cast<char>(c);
    return s;
}

TEST(IpaMap, EveryCodeShowsOneBmpCharacter) {
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    const std::u16string shown = ipaFromCodes(all);
    ASSERT_EQ(shown.size(), 256u);
    for (int code = 0; code < 256; ++code) {
        const char16_t ch = shown[static_cast<std::size_t>(code)];
        EXPECT_EQ(ch, ipaForCode(static_cast<unsigned char>(code))) << code;
        EXPECT_FALSE(ch >= 0xD800 && ch <= 0xDFFF) << "surrogate for code " << code;
    }
}

TEST(IpaMap, PhoneticCodesShowTheirSymbol) {
    const std::pair<int, char16_t> table[] = {
        // segments
        {0x41, u'\u0251'},
        {0x61, u'a'},
        {0x51, u'\u00E6'},
        {0x45, u'\u025B'},
        {0x49, u'\u026A'},
        {0x55, u'\u028A'},
        {0x8D, u'\u0254'},
        {0xAB, u'\u0259'},
        {0xC3, u'\u028C'},
        {0xD4, u'\u025A'},
        {0x81, u'\u0252'},
        {0xCE, u'\u025C'},
        {0xD5, u'\u02DE'},
        {0x83, u'\u0361'},
        {0x2F, u'\u0294'},
        {0x52, u'\u027E'},
        {0x54, u'\u03B8'},
        {0x53, u'\u0283'},
        {0x44, u'\u00F0'},
        {0x5A, u'\u0292'},
        {0x4E, u'\u014B'},
        {0x42, u'\u03B2'},
        {0xB8, u'\u0278'},
        {0xF8, u'\u0272'},
        {0xC4, u'\u0263'},
        {0x7B, u'\u0280'},
        {0x4F, u'\u00F8'},
        {0x56, u'\u028B'},
        {0x4C, u'\u026E'},
        {0x67, u'\u0261'},
        {0xDC, u'\u0304'},
        // diacritics
        {0x48, u'\u02B0'},
        {0xAA, u'\u0320'},
        {0x25, u'\u034A'},
        {0x35, u'\u032A'},
        {0x28, u'\u032E'},
        {0xA5, u'\u0325'},
        {0x7E, u'\u0353'},
        {0x2B, u'\u031F'},
        {0x20, u' '},
        {0x39, u'\u02E1'},
        {0xF9, u'\u02D0'},
        {0x2D, u'\u034B'},
        {0x29, u'\u0303'},
        {0xA6, u'\u02B2'},
        {0x57, u'\u02B7'},
        {0xDA, u'\u02ED'},
        {0x97, u'!'},
        {0x7C, u'\u031A'},
        {0xD1, u'\u031C'},
        {0xA4, u'\u032C'},
        {0x23, u'\u0349'},
        {0xDB, u'\u0301'},
        {0x90, u'\u0301'},
        // other letters are themselves
        {0x62, u'b'},
        {0x6B, u'k'},
        {0x7A, u'z'},
        // codes without phonetic meaning show Windows-1252, undefined bytes their C1 control
        {0x43, u'C'},
        {0x33, u'3'},
        {0x80, u'\u20AC'},
        {0x9F, u'\u0178'},
        {0xE9, u'\u00E9'},
        {0xE6, u'\u00E6'},
        {0x8F, u'\u008F'},
        {0x9D, u'\u009D'},
    };
    for (const auto& [code, ch] : table)
        EXPECT_EQ(ipaForCode(static_cast<unsigned char>(code)), ch) << std::hex << code;
}

// The glyphs two codes share, and the code an arriving glyph turns into. Any other sharing
// would make some code impossible to tell apart on screen, so the list must be exactly this.
TEST(IpaMap, SharedGlyphsResolveToTheKeyboardsCode) {
    std::map<char16_t, std::set<int>> byGlyph;
    for (int code = 0; code < 256; ++code)
        byGlyph[ipaForCode(static_cast<unsigned char>(code))].insert(code);
    std::map<char16_t, std::set<int>> shared;
    for (const auto& [ch, codes] : byGlyph)
        if (codes.size() > 1) shared[ch] = codes;

    const std::map<char16_t, std::set<int>> expected = {
        {u'\u0301', {0x90, 0xDB}},
        {u'!', {0x21, 0x97}},
        {u'\u00E6', {0x51, 0xE6}},
        {u'\u00F0', {0x44, 0xF0}},
    };
    EXPECT_EQ(shared, expected);

    EXPECT_EQ(codeForIpa(u'\u0301'), 0xDB);
    EXPECT_EQ(codeForIpa(u'!'), 0x97);
    EXPECT_EQ(codeForIpa(u'\u00E6'), 0x51);
    EXPECT_EQ(codeForIpa(u'\u00F0'), 0x44);
}

TEST(IpaMap, KeyboardCodesRoundTrip) {
    // The Transcription field's symbol inventory, the codes its key map enters, and the
    // stress and trill marks the field lets through.
    const std::string enterable =
        bytes({0x20, 0x23, 0x25, 0x28, 0x29, 0x2B, 0x2D, 0x2F, 0x35, 0x39, 0x7C, 0x7E,
               0x81, 0x83, 0x8D, 0xA4, 0xA5, 0xA6, 0xAA, 0xAB, 0xB8, 0xC3, 0xCE, 0xD1,
               0xD4, 0xD5, 0xDA, 0xE0, 0xF9, 0x7B, 0xF8, 0xC4, 0x4F, 0x97, 0xDB, 0xDC}) +
        "ABDEHILNQRSTUVWZabdefghijklmnoprstuvwxz";
    for (const char c : enterable) {
        const auto code = static_cast<unsigned char>(c);
        EXPECT_EQ(codeForIpa(ipaForCode(code)), code) << std::hex << int(code);
    }
}

TEST(IpaMap, RefusesCharactersNoCodeShows) {
    const char16_t refused[] = {
        u'\u4E2D', // CJK
        u'g',      // 0x67 shows the IPA g, so plain g is not a code
        u'/',      // 0x2F shows the glottal stop
        u'\u2014', // Windows-1252 em dash of 0x97, which shows !
        u'\u00A4', // Windows-1252 currency sign of 0xA4, which shows the voicing mark
        u'\u025D', // precomposed hooked reversed e: only the two-code form exists
    };
    for (const char16_t ch : refused)
        EXPECT_FALSE(codeForIpa(ch).has_value()) << std::hex << int(ch);
}

TEST(IpaEdit, KeepsStoredCodesOutsideTheEdit) {
    // a + older accent, e + stress: both show the same acute.
    const std::string accents = bytes({0x61, 0x90, 0x65, 0xDB});
    const std::u16string shown = ipaFromCodes(accents);
    ASSERT_EQ(shown, u"a\u0301e\u0301");

    struct Case {
        const char* name;
        std::u16string newDisplay;
        std::string want;
    };
    const Case cases[] = {
        {"append a letter", shown + u"k", accents + "k"},
        {"delete the first letter", u"\u0301e\u0301", bytes({0x90, 0x65, 0xDB})},
        {"delete the e", u"a\u0301\u0301", bytes({0x61, 0x90, 0xDB})},
        {"insert in the middle", u"a\u0301te\u0301", bytes({0x61, 0x90, 0x74, 0x65, 0xDB})},
        {"type a new acute", shown + u"o\u0301", accents + bytes({0x6F, 0xDB})},
        {"replace e by a pasted diphthong", u"a\u0301\u0251\u0361\u026A\u0301",
         bytes({0x61, 0x90, 0x41, 0x83, 0x49, 0xDB})},
        {"clear the field", u"", ""},
    };
    for (const Case& c : cases) {
        const PhoneticEdit edit = applyPhoneticEdit(accents, c.newDisplay);
        EXPECT_FALSE(edit.refused) << c.name;
        EXPECT_EQ(edit.codes, c.want) << c.name;
    }
    // The kept ends must not overlap, or a deleted letter of a doubled pair would come back.
    EXPECT_EQ(applyPhoneticEdit("tt", u"t").codes, "t");
}

TEST(IpaEdit, UnknownPastedCharacterIsRefused) {
    const std::string old = bytes({0x6B, 0x90, 0x74});
    const PhoneticEdit edit = applyPhoneticEdit(old, u"k\u0301\u0283\u4E2Dt");
    EXPECT_TRUE(edit.refused);
    EXPECT_EQ(edit.refusedChar, u'\u4E2D');
    EXPECT_EQ(edit.codes, old);
}

// Normalising would merge a letter and its mark into one character and break the one
// character per code rule.
TEST(IpaEdit, NoNormalisation) {
    EXPECT_EQ(ipaFromCodes(bytes({0x61, 0xDB})), u"a\u0301");
    EXPECT_EQ(applyPhoneticEdit("", u"a\u0301").codes, bytes({0x61, 0xDB}));
    // A precomposed letter arrives as the one code that shows it, not as letter + mark.
    EXPECT_EQ(applyPhoneticEdit("", u"\u00E1").codes, bytes({0xE1}));
}

} // namespace
} // namespace quenlith
