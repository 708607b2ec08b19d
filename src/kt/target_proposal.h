#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quenlith {

class PhoneticDictionary;

// What a loaded dictionary (or, for a Spanish word it lacks, the Spanish rules) proposes for
// a gloss, in phonetic codes.
struct TargetProposal {
    bool found = false;
    bool twoTranscriptions = false;
    std::string target;
    std::string transcription;
};

// What the lookup takes from the active dictionary's catalogue row and name: the linking vowel
// and "ing" in phonetic codes, usaActive, spanishActive and, for the Spanish rules, the
// installation's Spanish symbols.
struct LookupRules {
    std::string_view vowel;
    std::string_view ing;
    bool usa = false;
    bool spanish = false;
    const std::array<std::string, 15>* spanishSymbols = nullptr;
};

// What the dictionary proposes for `gloss`: the word's own entry (compared
// lower-cased) first; otherwise, in English, the first stem that English spelling makes it
// from, with the ending its last sound calls for; in Spanish, the singular of a plural with
// -s or -es, and else the Spanish letter-to-sound rules.
TargetProposal proposeTarget(const PhoneticDictionary& d, const LookupRules& rules,
                             std::string_view gloss);

} // namespace quenlith
