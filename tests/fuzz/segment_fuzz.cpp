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
    if (!again.ok() || again->lines != file->lines || again->recording != file->recording)
        std::abort();
    // The checked writer takes what was read, and refuses a recording's name the file cannot
    // keep in place of writing it.
    if (!quenlith::checkedSegmentFile(file.value(), nullptr)) std::abort();
    quenlith::SegmentFile renamed = file.value();
    renamed.recording.push_back(static_cast<char>(data[0] % 2 ? '\n' : '\r'));
    if (quenlith::checkedSegmentFile(renamed, nullptr)) std::abort();
    return 0;
}
