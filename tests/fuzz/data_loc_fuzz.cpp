// KT's data.loc: any bytes; a rewrite keeps KT's folder, sets the new preference string and,
// rewritten again, gives the same bytes.
#include "fuzz_support.h"
#include "kt/config_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const auto read = readDataLoc(bytes);
    const auto rewritten = rewrittenDataLoc(bytes, "0000000000000000000000000000000000010");
    fuzz::require(read.ok() == rewritten.ok(), "data.loc read and rewrite disagree");
    if (!read) return 0;
    const auto again = readDataLoc(rewritten.value());
    fuzz::require(again.ok(), "a rewritten data.loc does not read");
    fuzz::require(again->dataloc == read->dataloc, "the rewrite changed KT's data folder");
    fuzz::require(again->pref == "0000000000000000000000000000000000010",
                  "the rewrite lost the preference string");
    const auto twice = rewrittenDataLoc(rewritten.value(), again->pref);
    fuzz::require(twice.ok() && twice.value() == rewritten.value(), "data.loc rewritten twice");
    return 0;
}
