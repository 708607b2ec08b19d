// Any bytes, truncated anywhere: the segment-file reader may not crash, hang or read out of
// bounds, and what it accepts is written back to the same segments.
#include "kt/segment_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = quenlith::readSegmentFile(bytes);
    if (!file.ok()) return 0;
    const auto again = quenlith::readSegmentFile(quenlith::writeSegmentFile(file.value()));
    if (!again.ok() || again->lines != file->lines) std::abort();
    return 0;
}
