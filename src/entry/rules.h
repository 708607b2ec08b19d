#pragma once

namespace quenlith {

struct Quenlith;

// The rules applied to the fields on show. Each shows its own message when it fails.
bool checkOneDiacritic(Quenlith& q);
bool checkJunctureAgreement(Quenlith& q);
bool checkRequiredFields(Quenlith& q);

} // namespace quenlith
