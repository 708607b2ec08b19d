#include "dictionary/lookup.h"

namespace quenlith {

// PENDING: replaced by the dictionary lookup.
void lookupTarget(Quenlith&) {}
void automaticLookup(Quenlith&) {}

} // namespace quenlith
