#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quenlith {

struct Quenlith;
class PhoneticDictionary;

// The dictionary button: proposes Target and Transcription from the Gloss.
void lookupTarget(Quenlith& q);
// Target got the focus: the automatic search runs when it is on, the Gloss is filled and
// the Target is empty.
void automaticLookup(Quenlith& q);

// What the loaded dictionary (or, for a Spanish word it lacks, the Spanish rules) proposes for
// a gloss, in phonetic codes.
struct TargetProposal {
    bool found = false;
    bool twoTranscriptions = false;
    std::string target;
    std::string transcription;
};
TargetProposal proposeTarget(const Quenlith& q, std::string_view gloss);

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
LookupRules lookupRules(const Quenlith& q);

// The same as a pure function of the loaded dictionary: the word's own entry (compared
// lower-cased) first; otherwise the first stem that English spelling makes it from, with the
// ending its last sound calls for.
TargetProposal proposeTarget(const PhoneticDictionary& d, const LookupRules& rules,
                             std::string_view gloss);

} // namespace quenlith
