#pragma once

#include <string>

namespace quenlith {

struct Quenlith;

// The dictionary button: proposes Target and Transcription from the Gloss.
void lookupTarget(Quenlith& q);
// Target got the focus: the automatic search runs when it is on, the Gloss is filled and
// the Target is empty.
void automaticLookup(Quenlith& q);

} // namespace quenlith
