#pragma once

namespace quenlith {

struct Quenlith;

// The language offers made when a sample's language and the dictionary disagree.
void offerSpanish(Quenlith& q);
void offerEnglish(Quenlith& q);

} // namespace quenlith
