#pragma once

#include <array>
#include <string>
#include <vector>

namespace quenlith {

struct Quenlith;

inline constexpr int kDictionarySlots = 63001; // entries 1..63000; slot 0 is never filled
inline constexpr std::size_t kGlossWidth = 24;
inline constexpr std::size_t kTargetWidth = 20;

// The loaded dictionary: fixed-width fields, padded with blanks, as the lookup reads them.
struct PhoneticDictionary {
    std::vector<std::string> dictGlosses; // kDictionarySlots fields once allocated
    std::vector<std::string> dictTargets;
    int numbdicwords = 0;
    std::array<int, 28> letterStart{}; // 0 = never written
};

// True when the active dictionary is KTDir + "Spanish.qnd", ignoring case.
bool spanishActive(const Quenlith& q);

// Reads DicName into q.dictionary after asking the user.
void LoadDictionary(Quenlith& q);

} // namespace quenlith
