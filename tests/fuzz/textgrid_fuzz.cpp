// Any bytes, truncated anywhere: the TextGrid reader may not crash, hang or read out of
// bounds, and what it accepts is written back to the same grid. Pairing its first tier with a
// small sample may not go wrong either.
#include "fuzz_support.h"
#include "kt/textgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    const auto grid = readTextGrid(fuzz::bytesOf(data, size));
    if (!grid.ok()) return 0;
    const auto again = readTextGrid(writeTextGrid(grid.value()));
    fuzz::require(again.ok(), "a grid that was read is refused when written back");
    fuzz::require(again.value() == grid.value(), "a grid reads back as another");
    if (grid->tiers.empty()) return 0;
    SampleDocument sample;
    sample.entries[0].gloss = "a";
    sample.entries[1].gloss = "b";
    sample.lastIndex = 1;
    const TextGridPairing pairing = pairTierWithWords(sample, grid->tiers.front());
    for (const auto& [index, span] : pairing.paired)
        fuzz::require(index >= 0 && index <= 1 && span.startMs >= 0 && span.startMs < span.endMs,
                      "a pairing outside the words or a segment that is none");
    return 0;
}
