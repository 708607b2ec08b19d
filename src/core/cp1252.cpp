/*
 * Converts text between Windows-1252 bytes, UTF-16 and UTF-8, and maps case within Windows-1252.
 * Bytes 0x80–0x9F go through a 32-entry table, and every other byte is its own code point;
 * encoding searches the same table, so a byte decoded and encoded again comes back. UTF-8 is
 * written from UTF-16 with surrogate pairs joined. UTF-8 input is checked strictly, and each bad
 * sequence becomes one U+FFFD. utf16FromSystemText combines both directions: valid UTF-8 sequences
 * are kept and any other byte is read as Windows-1252.
 */
#include "core/cp1252.h"

#include <array>
#include <utility>

namespace quenlith {

namespace {

// 0x80-0x9F; the undefined bytes keep their own value so that every byte round-trips.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// U+FFFD, written for an unpaired surrogate or an invalid UTF-8 sequence.
constexpr char16_t kReplacement = 0xFFFD;

// Capital/small pairs outside the Latin-1 block, which sits 0x20 apart.
constexpr std::array<std::pair<unsigned char, unsigned char>, 4> kExtraCasePairs = {{
    {0x8A, 0x9A}, // Š š
    {0x8C, 0x9C}, // Œ œ
    {0x8E, 0x9E}, // Ž ž
    {0x9F, 0xFF}, // Ÿ ÿ
}};

// Capitals 0xC0–0xDE move up by 0x20, skipping 0xD7, which has no case; 0xC9 becomes 0xE9. The
// four pairs inside 0x80–0x9F come from kExtraCasePairs.
unsigned char lower1252(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    for (const auto& [upper, lower] : kExtraCasePairs) {
        if (c == upper) return lower;
    }
    return c;
}

// Mirrors lower1252. 0xFF lies outside the shifted range and gets its capital from
// kExtraCasePairs, while 0xDF has no partner and is returned unchanged.
unsigned char upper1252(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 0x20);
    for (const auto& [upper, lower] : kExtraCasePairs) {
        if (c == lower) return upper;
    }
    return c;
}

// Each byte goes through unsigned char, so bytes above 0x7F reach the map as 128–255 rather than
// as negative values.
template <class Map> std::string mapBytes(std::string_view bytes, Map map) {
    std::string out(bytes);
    for (char& c : out)
        c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return out;
}

// The length follows the code point: one byte below 0x80, two below 0x800, three below 0x10000,
// otherwise four. U+00E9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

// Only 0x80–0x9F differ from their byte value.
char16_t unicodeFrom1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

// The direct ranges are tried first, then a linear search of the table gives the byte as 0x80 plus
// the position. A character found in neither has no byte.
std::optional<unsigned char> windows1252From(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == ch) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::u16string decode1252(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out += unicodeFrom1252(static_cast<unsigned char>(c));
    return out;
}

// Refused characters are dropped, not replaced, so the result can be shorter than the input.
// `refused` is written only when it is given.
std::string encode1252(std::u16string_view text, bool* refused) {
    std::string out;
    out.reserve(text.size());
    bool anyRefused = false;
    for (char16_t ch : text) {
        if (const auto byte = windows1252From(ch))
            out += static_cast<char>(*byte);
        else
            anyRefused = true;
    }
    if (refused) *refused = anyRefused;
    return out;
}

std::string toLower1252(std::string_view bytes) {
    return mapBytes(bytes, lower1252);
}

std::string toUpper1252(std::string_view bytes) {
    return mapBytes(bytes, upper1252);
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, which takes four bytes.
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) {
            out += char16_t(lead);
            continue;
        }
        int needed = 0;
        char32_t cp = 0;
        // Bounds of the first continuation byte rule out overlong forms, surrogates and
        // values above U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Leads 0xC0 and 0xC1 fall to the replacement branch, because they can only start overlong
        // forms.
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            cp = lead & 0x0F;
            // E0 needs its next byte at A0 or above, and ED at 9F or below. F0 needs at least 90,
            // and F4 at most 8F.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // Stray continuation bytes and leads F5–FF each give one U+FFFD and consume one byte.
            out += kReplacement;
            continue;
        }
        bool valid = true;
        for (int k = 0; k < needed; ++k) {
            if (i >= text.size()) {
                valid = false;
                break;
            }
            const auto next = static_cast<unsigned char>(text[i]);
            if (next < low || next > high) {
                // The offending byte starts the next sequence.
                valid = false;
                break;
            }
            // Only the first continuation byte has narrowed bounds.
            low = 0x80;
            high = 0xBF;
            cp = (cp << 6) | (next & 0x3F);
            ++i;
        }
        // A truncated or broken sequence gives a single U+FFFD for everything read so far.
        if (!valid) {
            out += kReplacement;
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

std::string utf8From1252(std::string_view bytes) {
    return utf8FromUtf16(decode1252(bytes));
}

// The sequence length comes from the lead's high bits only. The sequence is accepted when decoding
// it yields no U+FFFD, or when it is the UTF-8 form of U+FFFD itself. Otherwise only the lead is
// read as Windows-1252 and the next byte is tried as a new lead, so "caf\xE9", whose 0xE9 has no
// bytes after it, keeps é.
std::u16string utf16FromSystemText(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > 1 && i + length <= bytes.size()) {
            const std::string_view sequence = bytes.substr(i, length);
            const std::u16string decoded = utf16FromUtf8(sequence);
            if (decoded.find(kReplacement) == std::u16string::npos ||
                sequence == "\xEF\xBF\xBD") {
                out += decoded;
                i += length;
                continue;
            }
        }
        out += unicodeFrom1252(lead);
        ++i;
    }
    return out;
}

unsigned char lowerByte1252(char c) {
    // Built once, on first use, from toLower1252, so it agrees with it for all 256 bytes.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(toLower1252(std::string(1, static_cast<char>(i)))[0]);
        return t;
    }();
    return table[static_cast<unsigned char>(c)];
}

} // namespace quenlith
