// Any bytes, truncated anywhere: the journal reader may not crash, hang or read out of bounds,
// and a journal it accepts is written back to the same text.
#include "app/sample/journal.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto record = quenlith::readJournal(text, nullptr);
    if (!record) return 0;
    const std::string again = quenlith::journalText(*record);
    const auto back = quenlith::readJournal(again, nullptr);
    if (!back || quenlith::journalText(*back) != again) std::abort();
    return 0;
}
