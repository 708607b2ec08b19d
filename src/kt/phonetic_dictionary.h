#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quenlith {

inline constexpr int kDictionarySlots = 63001; // entries 1..63000; slot 0 is never filled
inline constexpr int kMaxDictionaryEntries = kDictionarySlots - 1;
inline constexpr std::size_t kGlossWidth = 24;
inline constexpr std::size_t kTargetWidth = 20;

// The loaded dictionary: fixed-width fields, padded with blanks, as the lookup reads them.
// The fields sit side by side in two buffers, so a load allocates twice, not per entry.
class PhoneticDictionary {
  public:
    int numbdicwords = 0;
    // Slot k (1 = a ... 26 = z) holds the entry at which the glosses beginning with that letter
    // start; 0 when the loaded dictionary has no such group (or is Spanish, which builds none).
    std::array<int, 28> letterStart{};
    // The DicName it was loaded from: a lookup searches it only while that is still the
    // active dictionary.
    std::string loadedFrom;

    // Entry n's stored fields with their padding; empty for entry 0 and past the last entry.
    std::string_view dictGlosses(int n) const;
    std::string_view dictTargets(int n) const;

    // Adds the next entry, padding or cutting each field to its width.
    void append(std::string_view gloss, std::string_view target);
    void reserve(std::size_t entries);

  private:
    std::string glosses_;
    std::string targets_;
};

// A stored field up to its first blank: the text as loaded.
std::string_view cutAtFirstBlank(std::string_view field);

} // namespace quenlith
