#include "cli/input_file.h"

#include "core/file_util.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quenlith {

namespace {

constexpr std::size_t kMaxStandardInput = std::size_t{64} << 20;

std::optional<std::string> readStandardInput(std::string* reason) {
    std::string bytes;
    char block[65536];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, stdin);
        bytes.append(block, got);
        if (bytes.size() > kMaxStandardInput) {
            if (reason) *reason = "more than 64 MiB; no sample or list is that long";
            return std::nullopt;
        }
        if (got < sizeof block) break;
    }
    if (std::ferror(stdin)) {
        if (reason) *reason = std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<std::string> readInputFile(const std::string& path, std::string* reason) {
    if (path == "-") return readStandardInput(reason);
    return readWholeFile(path, reason);
}

std::string inputFileName(const std::string& path) {
    return path == "-" ? "standard input" : path;
}

} // namespace quenlith
