#pragma once

#include <optional>
#include <string>

namespace quenlith {

struct Quenlith;
struct WordEntry;

// The rules applied to the fields on show. Each shows its own message when it fails.
bool checkOneDiacritic(Quenlith& q);
bool checkJunctureAgreement(Quenlith& q);
bool checkRequiredFields(Quenlith& q);

// The first entry rule a stored word breaks ("two diacritics on a segment in the Target",
// ...), or nothing.
std::optional<std::string> ruleBrokenBy(const WordEntry& entry);

} // namespace quenlith
