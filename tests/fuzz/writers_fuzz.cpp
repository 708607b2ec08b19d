// Values that were never read from a file, of any bytes, given to the writers: each is
// refused or reads back as it was (see writer_properties.h).
#include "fuzz_support.h"
#include "support/writer_properties.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    FuzzedDataProvider input(data, size);
    const std::string first = input.ConsumeRandomLengthString(256);
    const std::string second = input.ConsumeRandomLengthString(256);
    if (const char* broken = writer_properties::segmentFile(first, second)) fuzz::require(false, broken);
    if (const char* broken = writer_properties::settingsFile(first, second))
        fuzz::require(false, broken);
    if (const char* broken = writer_properties::wordListName(first)) fuzz::require(false, broken);
    return 0;
}
