/*
 * Reads a file named on the command line, sending "-" to standard input and any other path to
 * readWholeFile, under the same byte limit.
 */
#include "cli/input_file.h"

#include "core/file_util.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace quenlith {

namespace {

std::optional<std::string> readStandardInput(std::string* reason, std::size_t maxBytes) {
    std::string bytes;
    char block[65536];
    for (;;) {
        // A short read means end of input or an error; ferror after the loop tells which.
        const std::size_t got = std::fread(block, 1, sizeof block, stdin);
        bytes.append(block, got);
        // The check follows each block, so at most one block past maxBytes is held before the
        // input is refused.
        if (bytes.size() > maxBytes) {
            if (reason)
                *reason = "more than " + std::to_string(maxBytes) +
                          " bytes, far more than a file of its kind holds";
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

std::optional<std::string> readInputFile(const std::string& path, std::string* reason,
                                         std::size_t maxBytes) {
    if (path == "-") return readStandardInput(reason, maxBytes);
    return readWholeFile(path, reason, maxBytes);
}

std::string inputFileName(const std::string& path) {
    return path == "-" ? "standard input" : path;
}

} // namespace quenlith
