#pragma once

#include "app/speech/arpabet.h"

#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// What a child may have said for a Target: the Target, and the Target with one or two of the
// common error patterns applied.
enum class ErrorPattern {
    FinalConsonantDeletion,
    InitialConsonantDeletion,
    ClusterReduction,
    Stopping,
    Fronting,
    Gliding,
    Deaffrication,
    Voicing, // voicing or devoicing of an obstruent
    WeakSyllableDeletion,
};

// Names as a report shows them ("final consonant deletion").
std::string_view errorPatternName(ErrorPattern pattern);

struct DraftCandidate {
    std::vector<ArpabetPhone> phones; // unchanged sounds keep the Target's codes
    std::vector<ErrorPattern> changes; // empty for the Target itself
    std::vector<std::size_t> from;     // of two changes: the one-change candidates it extends
    std::string codes() const;         // the phones' codes, one after the other
    std::string arpabet() const;       // "K AH P"
};

// At most this many candidates for a word: the Target, every single change, then a second
// change on each of those, in that order.
inline constexpr std::size_t kMostDraftCandidates = 400;

// The Target first, then each production one change away, then two changes away (the second
// change may change a sound the first made); each production once, with the fewest changes
// that make it, none empty. Nothing when the
// Target is empty or holds a sound the engine's model has no phone for (`unknown` names it).
std::vector<DraftCandidate> draftCandidates(std::string_view target,
                                            std::string* unknown = nullptr);

} // namespace quenlith
