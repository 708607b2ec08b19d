#pragma once

namespace quenlith {

struct Configuration;
struct Quenlith;

// True when the active dictionary is ktFolder + "Spanish.qnd", ignoring case.
bool spanishActive(const Configuration& config);

// Reads dictionaryFile into q.tables.dictionary after asking the user.
void loadDictionary(Quenlith& q);

enum class LoadOutcome {
    Skipped,  // skipDictionaryLoad was set, or there is no dictionary name
    Declined, // the user answered No
    Loaded,
    Failed, // the user has been told why; the dictionary loaded before stays
};
// LoadDictionary, telling its caller how it went.
LoadOutcome loadDictionaryReporting(Quenlith& q);

} // namespace quenlith
