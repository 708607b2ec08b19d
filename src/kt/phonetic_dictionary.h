#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

inline constexpr int kDictionarySlots = 63001; // entries 1..63000; slot 0 is never filled
inline constexpr int kMaxDictionaryEntries = kDictionarySlots - 1;
inline constexpr std::size_t kGlossWidth = 24;
inline constexpr std::size_t kTargetWidth = 20;

// The loaded dictionary: the file's bytes as read, in one buffer, and where each entry's gloss
// and target lie in it. A field longer than its width is cut to it; nothing is copied or padded.
class PhoneticDictionary {
  public:
    int entryCount = 0;
    // Slot k (1 = a ... 26 = z) holds the entry at which the glosses beginning with that letter
    // start; 0 when the loaded dictionary has no such group (or is Spanish, which builds none).
    std::array<int, 28> letterStart{};
    // The dictionary file it was loaded from: a lookup searches it only while that is still the
    // active dictionary.
    std::string loadedFrom;

    // Entry n's fields as loaded (cut to their widths); empty for entry 0 and past the last
    // entry.
    std::string_view entryGloss(int n) const {
        if (n < 1 || static_cast<std::size_t>(n) > glossAt_.size()) return {};
        const std::size_t i = static_cast<std::size_t>(n - 1);
        return {bytes_.data() + glossAt_[i], glossLength_[i]};
    }
    std::string_view entryTarget(int n) const;

    // The bytes the fields are cut from; entries added after refer to them by offset.
    void adopt(std::string bytes, std::size_t expectedEntries);
    std::string_view bytes() const { return bytes_; }
    // Adds the next entry: its gloss and target as offsets and lengths in the adopted bytes.
    // The target may be moved within the bytes (only over bytes no entry uses).
    void addEntry(std::size_t glossAt, std::size_t glossLength, std::size_t targetAt,
                  std::size_t targetLength);
    // True when the glosses are in the order a binary search needs to find the very entry the
    // entry-by-entry scan finds: blank-padded glosses ascending byte by byte, initial letters
    // (either case) ascending, and no control byte in any gloss.
    bool ordered() const { return ordered_; }
    // The memory the entries take: the bytes and the index of where each field lies.
    std::size_t heldBytes() const;

  private:
    // Clears `ordered` when `gloss`, about to be added, breaks the order.
    void checkOrder(std::string_view gloss);

    std::string bytes_;
    std::vector<std::uint32_t> glossAt_;
    std::vector<std::uint8_t> glossLength_;
    // The target starts this many bytes after the end of the (cut) gloss.
    std::vector<std::uint8_t> targetGap_;
    std::vector<std::uint8_t> targetLength_;
    bool ordered_ = false;
    // The initial (lower case, below '{') of the last gloss that had one.
    unsigned char lastInitial_ = 0;
};

// A stored field up to its first blank: the text as loaded.
std::string_view cutAtFirstBlank(std::string_view field);

// How `field`, padded with blanks to the gloss width, sorts against `text`: negative, zero or
// positive, byte by byte (as unsigned bytes).
int comparePaddedGloss(std::string_view field, std::string_view text);

} // namespace quenlith
