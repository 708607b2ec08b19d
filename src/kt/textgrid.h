#pragma once

#include "core/result.h"
#include "kt/sample_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// Praat's annotation file: interval tiers over one stretch of time. Times are kept in
// milliseconds, which is as fine as the program's segments are.

// The largest TextGrid read.
inline constexpr std::size_t kMaxTextGridFileBytes = std::size_t{16} << 20;

struct TextGridInterval {
    long long startMs = 0;
    long long endMs = 0;
    std::string text; // UTF-8
    bool operator==(const TextGridInterval&) const = default;
};

struct TextGridTier {
    std::string name; // UTF-8
    std::vector<TextGridInterval> intervals;
    bool operator==(const TextGridTier&) const = default;
};

struct TextGrid {
    long long startMs = 0;
    long long endMs = 0;
    std::vector<TextGridTier> tiers; // interval tiers only; point tiers are passed over
    bool operator==(const TextGrid&) const = default;
};

// Praat's long text format, UTF-8 without a byte-order mark.
std::string writeTextGrid(const TextGrid& grid);

// Reads a TextGrid in Praat's long or short text format (UTF-8, or UTF-16 with its
// byte-order mark). A file that is not one, or whose times do not hold together (an interval
// that ends before it starts, intervals that leave a gap or overlap, a tier outside the
// grid), fails with the line and what is wrong.
Parsed<TextGrid> readTextGrid(std::string_view bytes);

// The sample's segmented words as three tiers, Gloss, Target and Transcription (IPA), and a
// fourth, Code, when a segmented word has a code, over [0, max(lengthMs, the last segment's
// end)], with empty intervals between the words. Words without a segment are left out, and
// so are deleted words and words whose segment overlaps an earlier one: their numbers (from
// 1) go to `leftOut`.
TextGrid textGridFromSample(const SampleDocument& sample, long long lengthMs,
                            std::vector<int>* leftOut);

// One interval of a tier paired with a word: the word's index and its segment.
struct TextGridPairing {
    std::vector<std::pair<int, Segment>> paired;
    // The labelled intervals that match no word, in order: their text and span.
    std::vector<TextGridInterval> unmatched;
};

// Pairs the labelled intervals of `tier` in order with the sample's words, an interval with
// the next word (not deleted, not empty) whose Gloss is its text; words in between are
// passed over. Blanks around a label do not count.
TextGridPairing pairTierWithWords(const SampleDocument& sample, const TextGridTier& tier);

// A word whose segment was cleared: it overlapped the one `overlapped` took from the tier.
struct ClearedSegment {
    int index = 0;
    Segment segment;
    int overlapped = 0;
};

// Gives the paired words their segments. A word the tier does not name keeps its segment,
// unless it now overlaps one taken from the tier: that one is cleared and listed.
std::vector<ClearedSegment> applyPairing(SampleDocument& sample, const TextGridPairing& pairing);

} // namespace quenlith
