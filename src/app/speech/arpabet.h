#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// The program's phonetic codes and the ARPAbet phones of the speech engine's US English
// model, by one table (src/phonetic/arpabet_table.inc) that the dictionary tools share.

// One sound of a word in ARPAbet ("K", "AH", "CH"), with the codes it was written as.
struct ArpabetPhone {
    std::string phone; // without stress digit
    std::string codes; // phonetic codes, diacritics kept
    bool vowel = false;
};

// The phones of `codes` (a Target or Transcription): each segment's base sounds, diacritics
// set aside. Nothing when a segment has no ARPAbet phone (a trill, a click); `unknown` then
// holds that segment's codes. Blanks and omission signs are left out.
std::optional<std::vector<ArpabetPhone>> arpabetOf(std::string_view codes,
                                                   std::string* unknown = nullptr);

// The phonetic codes of one ARPAbet phone (stress digit optional: AH0 is ə, AH and AH1 ʌ),
// or empty for a phone the table lacks.
std::string codesOfArpabet(std::string_view phone);

// Whether `phone` (without stress digit) is one of the model's phones.
bool isArpabetPhone(std::string_view phone);
bool isArpabetVowel(std::string_view phone);

// Every phone of the model, without stress digits, vowels first.
const std::vector<std::string>& arpabetPhones();

} // namespace quenlith
