#pragma once

#include "kt/config_files.h"

#include <optional>
#include <string>
#include <vector>

namespace quenlith {

struct Quenlith;
struct SampleFile;
struct WordEntry;

// The rules applied to the fields on show. Each shows its own message when it fails.
bool checkOneDiacritic(Quenlith& q);
bool checkJunctureAgreement(Quenlith& q);
bool checkRequiredFields(Quenlith& q);

// The first entry rule a stored word breaks ("two diacritics on a segment in the Target",
// ...), or nothing.
std::optional<std::string> ruleBrokenBy(const WordEntry& entry);

struct RuleFailure {
    int word; // from 1
    std::string message;
};
// The three entry rules, run on every word as if it were on show.
std::vector<RuleFailure> checkSample(const SampleFile& file, const CodeTable& codes);

} // namespace quenlith
