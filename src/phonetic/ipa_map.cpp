#include "phonetic/ipa_map.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace quenlith {

namespace {

// Windows-1252 0x80-0x9F; the five bytes it leaves undefined keep the C1 control of the same
// value. Every other byte is the Latin-1 character of the same value. Kept here rather than
// shared so that the phonetic display does not depend on the orthographic text code.
constexpr char16_t kWindows1252High[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

struct Shown {
    unsigned char code;
    char16_t ch;
};

// The codes with a phonetic meaning. A diacritic shows the mark of its current IPA or extIPA
// sign, which is not always the glyph the legacy font drew.
constexpr Shown kPhoneticCodes[] = {
    // segments
    {0x41, u'\u0251'}, // ɑ
    {0x51, u'\u00E6'}, // æ
    {0x45, u'\u025B'}, // ɛ
    {0x49, u'\u026A'}, // ɪ
    {0x55, u'\u028A'}, // ʊ
    {0x8D, u'\u0254'}, // ɔ
    {0xAB, u'\u0259'}, // ə
    {0xC3, u'\u028C'}, // ʌ
    {0xD4, u'\u025A'}, // ɚ
    {0x81, u'\u0252'}, // ɒ
    {0xCE, u'\u025C'}, // ɜ
    {0xD5, u'\u02DE'}, // rhotic hook
    {0x83, u'\u0361'}, // tie bar
    {0x2F, u'\u0294'}, // ʔ
    {0x52, u'\u027E'}, // ɾ
    {0x54, u'\u03B8'}, // θ
    {0x53, u'\u0283'}, // ʃ
    {0x44, u'\u00F0'}, // ð
    {0x5A, u'\u0292'}, // ʒ
    {0x4E, u'\u014B'}, // ŋ
    {0x42, u'\u03B2'}, // β
    {0xB8, u'\u0278'}, // ɸ
    {0xF8, u'\u0272'}, // ɲ
    {0xC4, u'\u0263'}, // ɣ
    {0x7B, u'\u0280'}, // ʀ
    {0x4F, u'\u00F8'}, // omission sign
    {0x56, u'\u028B'}, // ʋ
    {0x4C, u'\u026E'}, // ɮ
    {0x67, u'\u0261'}, // IPA g
    {0xDC, u'\u0304'}, // macron: r + macron is the trill
    // diacritics
    {0x48, u'\u02B0'}, // aspirated
    {0xAA, u'\u0320'}, // backed
    {0x25, u'\u034A'}, // denasalized
    {0x35, u'\u032A'}, // dentalized
    {0x28, u'\u032E'}, // derhotacized
    {0xA5, u'\u0325'}, // devoiced
    {0x7E, u'\u0353'}, // frictionalized
    {0x2B, u'\u031F'}, // fronted
    {0x39, u'\u02E1'}, // lateralized
    {0xF9, u'\u02D0'}, // lengthened
    {0x2D, u'\u034B'}, // nasal emission
    {0x29, u'\u0303'}, // nasalized
    {0xA6, u'\u02B2'}, // palatalized
    {0x57, u'\u02B7'}, // rounded
    {0xDA, u'\u02ED'}, // unaspirated
    {0x97, u'!'},      // uncertain
    {0x7C, u'\u031A'}, // unreleased
    {0xD1, u'\u031C'}, // unrounded
    {0xA4, u'\u032C'}, // voiced
    {0x23, u'\u0349'}, // weakened
    {0xDB, u'\u0301'}, // stressed vowel
    {0x90, u'\u0301'}, // accented vowel of the older notation
};

constexpr std::array<char16_t, 256> makeDisplayMap() {
    std::array<char16_t, 256> map{};
    for (std::size_t code = 0; code < 256; ++code)
        map[code] = static_cast<char16_t>(code);
    for (std::size_t code = 0x80; code < 0xA0; ++code)
        map[code] = kWindows1252High[code - 0x80];
    for (const Shown& shown : kPhoneticCodes)
        map[shown.code] = shown.ch;
    return map;
}

constexpr std::array<char16_t, 256> kDisplay = makeDisplayMap();

// Glyphs that two codes share. An arriving glyph becomes the code the phonetic keyboard enters
// for it; the other code is kept only where it is already stored.
constexpr Shown kPreferredForSharedGlyph[] = {
    {0xDB, u'\u0301'}, // the stress mark typed after a vowel, not the older 0x90
    {0x97, u'!'},      // the ! key enters 0x97; 0x21 has no phonetic meaning
    {0x51, u'\u00E6'}, // the A key enters 0x51; 0xE6 is the Windows-1252 letter
    {0x44, u'\u00F0'}, // D is in the keyboard's inventory; 0xF0 is the Windows-1252 letter
};

const std::unordered_map<char16_t, unsigned char>& codesByGlyph() {
    static const std::unordered_map<char16_t, unsigned char> codes = [] {
        std::unordered_map<char16_t, unsigned char> m;
        for (std::size_t code = 0; code < 256; ++code)
            m.emplace(kDisplay[code], static_cast<unsigned char>(code));
        for (const Shown& preferred : kPreferredForSharedGlyph)
            m[preferred.ch] = preferred.code;
        return m;
    }();
    return codes;
}

} // namespace

char16_t ipaForCode(unsigned char code) {
    return kDisplay[code];
}

std::u16string ipaFromCodes(std::string_view codes) {
    std::u16string text;
    text.reserve(codes.size());
    for (const char c : codes)
        text += kDisplay[static_cast<unsigned char>(c)];
    return text;
}

std::optional<unsigned char> codeForIpa(char16_t ch) {
    const auto& codes = codesByGlyph();
    const auto it = codes.find(ch);
    if (it == codes.end()) return std::nullopt;
    return it->second;
}

PhoneticEdit applyPhoneticEdit(std::string_view oldCodes, std::u16string_view newDisplay,
                               const TypedCodes& typed) {
    const std::u16string oldDisplay = ipaFromCodes(oldCodes);
    const std::size_t shorter = std::min(oldDisplay.size(), newDisplay.size());

    std::size_t prefix = 0;
    while (prefix < shorter && oldDisplay[prefix] == newDisplay[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (prefix + suffix < shorter &&
           oldDisplay[oldDisplay.size() - 1 - suffix] == newDisplay[newDisplay.size() - 1 - suffix])
        ++suffix;

    PhoneticEdit edit;
    edit.codes.assign(oldCodes.substr(0, prefix));
    for (std::size_t i = prefix; i < newDisplay.size() - suffix; ++i) {
        if (const auto code = codeForIpa(newDisplay[i])) {
            edit.codes += static_cast<char>(*code);
            continue;
        }
        const std::optional<std::string> keyed = typed ? typed(newDisplay[i]) : std::nullopt;
        if (!keyed) {
            edit.codes.assign(oldCodes);
            edit.refused = true;
            edit.refusedChar = newDisplay[i];
            return edit;
        }
        edit.codes += *keyed;
    }
    edit.codes += oldCodes.substr(oldCodes.size() - suffix);
    return edit;
}

} // namespace quenlith
