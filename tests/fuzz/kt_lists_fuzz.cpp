// KT's lists, quen.dct, quen.cds and quen.spn; the first byte picks the reader. None may
// crash; a code list it accepts holds at least one row, a Spanish list at most its 14 (an empty
// one is a Spanish list without symbols).
#include "fuzz_support.h"
#include "kt/config_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    if (size == 0) return 0;
    const std::string_view bytes = fuzz::bytesOf(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        readDictionaryCatalog(bytes);
        break;
    case 1:
        if (const auto codes = readCodeTable(bytes))
            fuzz::require(!codes->empty() && codes->size() <= kMaxCodes, "quen.cds row count");
        break;
    default:
        if (const auto symbols = readSpanishSymbols(bytes))
            fuzz::require(symbols->size() <= kSpanishSymbols, "quen.spn row count");
        break;
    }
    return 0;
}
