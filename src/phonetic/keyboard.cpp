#include "phonetic/keyboard.h"

#include "core/cp1252.h"
#include "phonetic/ipa_map.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quenlith {

namespace {

using namespace std::string_view_literals;

// The symbols the Target field takes as typed, in the order KT lists them; the
// Transcription field takes V as well. Only membership matters.
constexpr std::string_view kTargetSymbols =
    "\xB8\xE0\x42\x4C\x57\xD1\x35\xA6\xA5\x28\x39\x7E\x7C\x48\x2D\x25\xA4\xDA\x29\x2B\xAA\xF9"
    "\x2D\xCE\x23\x81\xCE\x69\x49\x65\x41\x61\x75\x55\x8D\x6F\x62\x64\x66\x67\x68\x6A\x6B\x6C"
    "\x6D\x6E\x70\x72\x73\x74\x76\x77\x78\x7A\xCE\xD5\x2F\x20\x51\x54\x44\x53\x53\xC3\x45\x4E"
    "\xAB\xD4\x5A\x5A\x52\x83"sv;
constexpr char kTranscriptionOnly = 'V';

// Stands for the vowel that opens the diphthong keys Y and W; it follows the active
// dictionary (0x41 for English, 0x61 for Spanish), as the key a does.
constexpr char kFirstVowel = '\0';

struct KeyRow {
    unsigned char key;
    std::string_view codes;
};

constexpr std::array<KeyRow, 45> kKeyMap{{
    {0x38, "\x7B"sv},     {0x79, "\x72\xDC"sv},   {0x4D, "\xF8"sv},       {0x42, "\x42"sv},
    {0x4C, "\xC4"sv},     {0x30, "\x4F"sv},       {0x4B, "\xB8"sv},       {0x63, "\xAB"sv},
    {0x71, "\xC3"sv},     {0x4F, "\x8D"sv},       {0x52, "\xD4"sv},       {0x41, "\x51"sv},
    {0x33, "\xCE\xD5"sv}, {0x40, "\x81"sv},       {0x3B, "\x61"sv},       {0x7D, "\xCE"sv},
    {0x50, "\x52"sv},     {0x43, "\x74\x53"sv},   {0x4A, "\x64\x5A"sv},   {0x46, "\x54"sv},
    {0x3F, "\x2F"sv},     {0x59, "\0\x83\x49"sv}, {0x57, "\0\x83\x55"sv}, {0x5C, "\x8D\x83\x49"sv},
    {0x60, "\x48"sv},     {0x3E, "\xAA"sv},       {0x24, "\x25"sv},       {0x5E, "\x35"sv},
    {0x2D, "\x28"sv},     {0x2E, "\xA5"sv},       {0x3C, "\x2B"sv},       {0x23, "\x7E"sv},
    {0x2B, "\x20"sv},     {0x5F, "\x39"sv},       {0x3A, "\xF9"sv},       {0x2A, "\x2D"sv},
    {0x7E, "\x29"sv},     {0x27, "\xA6"sv},       {0x28, "\x57"sv},       {0x3D, "\xDA"sv},
    {0x21, "\x97"sv},     {0x7C, "\x7C"sv},       {0x29, "\xD1"sv},       {0x2F, "\xA4"sv},
    {0x26, "\x23"sv},
}};

bool inInventory(unsigned char key, bool transcriptionField) {
    const char c = static_cast<char>(key);
    return kTargetSymbols.find(c) != std::string_view::npos ||
           (transcriptionField && c == kTranscriptionOnly);
}

} // namespace

bool isFieldEditingKey(unsigned char key) {
    return key == 0x03 || key == 0x08 || key == 0x16 || key == 0x18 || key == 0x1A;
}

std::optional<std::string> phoneticCodesFor(unsigned char key, bool transcriptionField,
                                            bool spanishActive) {
    const char vowelA = spanishActive ? '\x61' : '\x41';
    const auto row = std::find_if(kKeyMap.begin(), kKeyMap.end(),
                                  [key](const KeyRow& r) { return r.key == key; });
    if (row != kKeyMap.end()) {
        std::string codes(row->codes);
        std::replace(codes.begin(), codes.end(), kFirstVowel, vowelA);
        return codes;
    }
    if (key == 0x61) return std::string(1, vowelA);
    if (key == 0x0D) return std::nullopt; // Enter is a command, never a symbol
    if (inInventory(key, transcriptionField) || isFieldEditingKey(key) || key == 0xDB ||
        key == 0xDC)
        return std::string(1, static_cast<char>(key));
    // A phonetic symbol typed as itself, from a keyboard layout that has it (æ, ð): Windows-1252
    // has these letters too, so they arrive as 8-bit keys, but they mean the symbol the field
    // shows them as, which is no ordinary key's.
    if (key >= 0x80) {
        const auto code = codeForIpa(unicodeFrom1252(key));
        if (code && *code != key && inInventory(*code, transcriptionField))
            return std::string(1, static_cast<char>(*code));
    }
    return std::nullopt;
}

} // namespace quenlith
