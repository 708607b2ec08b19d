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

// The entry whose gloss (up to its first blank) is `word`, already lower-cased: the first of
// equal glosses; 0 when there is none. An ordered dictionary is searched by halves; any other
// by the scan below, whose limits and early stops a binary search gives the same result as.
int findGlossEntry(const PhoneticDictionary& d, std::string_view word, bool spanish);
// The entry-by-entry scan: from the word's letter group (the Spanish dictionary from its first
// entry), stopping at a later initial letter or ten entries past where the word would sort.
int scanForGlossEntry(const PhoneticDictionary& d, std::string_view word, bool spanish);

} // namespace quenlith
