// What every fuzz target shares: the input as bytes, and a check that stops the run with a
// message (libFuzzer then saves the input that caused it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quenlith::fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

} // namespace quenlith::fuzz
