#pragma once

#include "kt/target_proposal.h"

#include <string_view>

namespace quenlith {

struct Quenlith;

// The dictionary button: proposes Target and Transcription from the Gloss. A dictionary the
// user declined to load is offered again.
void lookupTarget(Quenlith& q);
// Target got the focus: the automatic search runs when it is on, the Gloss is filled and
// the Target is empty.
void automaticLookup(Quenlith& q);

// What the loaded dictionary (or, for a Spanish word it lacks, the Spanish rules) proposes for
// a gloss, in phonetic codes, under the active dictionary's rules.
TargetProposal proposeTarget(const Quenlith& q, std::string_view gloss);
// The rules of the active dictionary.
LookupRules lookupRules(const Quenlith& q);

} // namespace quenlith
