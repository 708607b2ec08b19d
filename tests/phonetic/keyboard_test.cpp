#include "phonetic/keyboard.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace quenlith {
namespace {

// The keyboard as KT's users know it, written out key by key. 'V' in a row stands for the
// vowel that follows the active dictionary (A in English, a in Spanish).
const std::map<unsigned char, std::string> kKeyChart = {
    {'8', "\x7B"}, {'y', "\x72\xDC"}, {'M', "\xF8"},     {'B', "B"},          {'L', "\xC4"},
    {'0', "O"},    {'K', "\xB8"},     {'c', "\xAB"},     {'q', "\xC3"},       {'O', "\x8D"},
    {'R', "\xD4"}, {'A', "Q"},        {'3', "\xCE\xD5"}, {'@', "\x81"},       {';', "a"},
    {'}', "\xCE"}, {'P', "R"},        {'C', "tS"},       {'J', "dZ"},         {'F', "T"},
    {'?', "/"},    {'Y', "V\x83I"},   {'W', "V\x83U"},   {'\\', "\x8D\x83I"}, {'`', "H"},
    {'>', "\xAA"}, {'$', "%"},        {'^', "5"},        {'-', "("},          {'.', "\xA5"},
    {'<', "+"},    {'#', "~"},        {'+', " "},        {'_', "9"},          {':', "\xF9"},
    {'*', "-"},    {'~', ")"},        {'\'', "\xA6"},    {'(', "W"},          {'=', "\xDA"},
    {'!', "\x97"}, {'|', "|"},        {')', "\xD1"},     {'/', "\xA4"},       {'&', "#"},
};

// The symbols both fields take as typed (67 codes); Transcription takes V as well.
const std::string kCommonSymbols =
    std::string(" #%()+-/59ABDEHILNQRSTUWZabdefghijklmnoprstuvwxz|~") +
    "\x81\x83\x8D\xA4\xA5\xA6\xAA\xAB\xB8\xC3\xCE\xD1\xD4\xD5\xDA"
    "\xE0\xF9";
// Copy, backspace, paste, cut, undo, and two marks the fields' own keys produce.
const std::string kLetThrough = "\x03\x08\x16\x18\x1A\xDB\xDC";
// Letters of Windows-1252 that are phonetic symbols of both fields, as an IPA keyboard layout
// types them: æ and ð enter the codes that show them.
const std::map<unsigned char, std::string> kTypedSymbols = {{0xE6, "Q"}, {0xF0, "D"}};

std::optional<std::string> expectedCodes(unsigned char key, bool transcription, bool spanish) {
    const char vowel = spanish ? 'a' : 'A';
    if (const auto row = kKeyChart.find(key); row != kKeyChart.end()) {
        std::string codes = row->second;
        if (key == 'Y' || key == 'W') codes[0] = vowel;
        return codes;
    }
    if (key == 'a') return std::string(1, vowel);
    if (const auto typed = kTypedSymbols.find(key); typed != kTypedSymbols.end())
        return typed->second;
    const char c = static_cast<char>(key);
    if (kCommonSymbols.find(c) != std::string::npos || kLetThrough.find(c) != std::string::npos ||
        (transcription && c == 'V'))
        return std::string(1, c);
    return std::nullopt;
}

TEST(PhoneticKeyboard, EveryByteInBothFieldsAndBothLanguages) {
    for (const bool transcription : {false, true}) {
        for (const bool spanish : {false, true}) {
            for (int k = 0; k < 256; ++k) {
                const auto key = static_cast<unsigned char>(k);
                if (key == 0x0D) continue; // Enter is a command of the field, not a symbol
                EXPECT_EQ(phoneticCodesFor(key, transcription, spanish),
                          expectedCodes(key, transcription, spanish))
                    << "key 0x" << std::hex << k << (transcription ? " Transcription" : " Target")
                    << (spanish ? " Spanish" : " English");
            }
        }
    }
}

TEST(PhoneticKeyboard, KeysUsersReachFor) {
    struct Case {
        unsigned char key;
        bool transcription;
        bool spanish;
        std::optional<std::string> codes;
    };
    const std::vector<Case> cases = {
        {'a', false, false, "A"},
        {'a', false, true, "a"},
        {';', false, false, "a"},
        {'p', false, false, "p"},
        {'V', true, false, "V"},
        {'V', false, false, std::nullopt},
        {'G', false, false, std::nullopt},
        {'X', true, false, std::nullopt},
        {'1', false, false, std::nullopt},
        {'7', true, false, std::nullopt},
        {'5', false, false, "5"},
        {'9', true, false, "9"},
        {'C', false, false, "tS"},
        {'3', true, false, "\xCE\xD5"},
        {'\\', false, false, "\x8D\x83I"},
        {'Y', false, false, "A\x83I"},
        {'Y', false, true, "a\x83I"},
        {'W', true, true, "a\x83U"},
        {0x1B, false, false, std::nullopt}, // Escape
        {0xF8, false, false, std::nullopt}, // only its key M enters it
        {0xE6, false, false, "Q"},          // æ from an IPA layout
        {0xF0, true, true, "D"},            // ð
        {0xC6, false, false, std::nullopt}, // Æ is no symbol
        {'M', false, false, "\xF8"},
        {0x0D, false, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phoneticCodesFor(c.key, c.transcription, c.spanish), c.codes)
            << "key 0x" << std::hex << int(c.key);
}

TEST(PhoneticKeyboard, EditingKeysAreTheFieldsOwn) {
    std::set<int> editing;
    for (int k = 0; k < 256; ++k)
        if (isFieldEditingKey(static_cast<unsigned char>(k))) editing.insert(k);
    EXPECT_EQ(editing, (std::set<int>{0x03, 0x08, 0x16, 0x18, 0x1A}));
}

} // namespace
} // namespace quenlith
