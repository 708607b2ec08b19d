#pragma once

#include <string>
#include <string_view>

namespace quenlith {

// Dictionary notation (the older 8-bit layout of the dictionaries, the catalogue, the Spanish
// list, word lists, lexicons and KT's older samples) into the phonetic font's code layout.
// All four readers share one table; each variant differs from it in a few overridden rows.

// The conversion of dictionary targets, the catalogue's vowel and ing and the Spanish list.
// The diphthong pairs aI and aU become tied only while a US English dictionary is active.
std::string convertDictionaryNotation(std::string_view text, bool usaActive);

// Targets and transcriptions of KT's older sample files.
std::string convertOldSampleTarget(std::string_view text);
// Glosses of older samples and of word lists: DOS code-page 437 letters to Windows-1252.
std::string convertDosGloss(std::string_view text);
// Targets of word lists and targets files.
std::string convertWordListTarget(std::string_view text);
// Forms of lexicon files.
std::string convertLexiconForm(std::string_view text);

} // namespace quenlith
