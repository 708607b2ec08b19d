/*
 * Deletes temporary files left behind by the atomic writer and records a file's identity.
 * temporaryTargetName recognises the ".NAME.xxxxxxxx.tmp" shape. removeTemporaries scans one
 * folder and deletes each regular, non-link file of that shape whose NAME the predicate accepts
 * and whose last write is old enough. The two public removers differ only in that predicate: one
 * file's name or any name. fileIdentity and its text form let a caller compare size, modification
 * time, inode and device with an earlier reading.
 */
#include "core/file_guard.h"

#include "core/file_util.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace quenlith {

namespace {

// Lower-case digits only, the form "%08x" writes.
bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// ".NAME.xxxxxxxx.tmp": the NAME part, or nothing when `name` is not of that shape.
std::optional<std::string> temporaryTargetName(const std::string& name) {
    const std::string suffix = ".tmp";
    const std::size_t digits = 8;
    // The shortest accepted name has 15 characters: ".a.0123abcd.tmp" gives hexStart 3, a dot at
    // position 2 and the NAME "a".
    if (name.size() < 1 + 1 + 1 + digits + suffix.size() || name.front() != '.') return {};
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
    const std::size_t hexStart = name.size() - suffix.size() - digits;
    if (name[hexStart - 1] != '.') return {};
    for (std::size_t i = hexStart; i < hexStart + digits; ++i)
        if (!isHex(name[i])) return {};
    return name.substr(1, hexStart - 2);
}

// An unreadable time or a time in the future counts as too young, so that file stays.
bool oldEnough(const std::filesystem::directory_entry& entry, int minimumAgeSeconds) {
    std::error_code ec;
    const auto written = entry.last_write_time(ec);
    if (ec) return false;
    const auto age = std::filesystem::file_time_type::clock::now() - written;
    return age >= std::chrono::seconds(minimumAgeSeconds);
}

template <class Wanted>
int removeTemporaries(const std::string& folder, int minimumAgeSeconds, Wanted wanted) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An empty folder means the current one; a folder that cannot be opened removes nothing.
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // An error while advancing ends the scan, and files already removed stay counted.
        if (ec) break;
        const std::string name = it->path().filename().string();
        const auto target = temporaryTargetName(name);
        // Only regular files: a link of that name is somebody's, not a leftover of ours.
        if (!target || !wanted(*target) || !it->is_regular_file(ec) || it->is_symlink(ec))
            continue;
        if (!oldEnough(*it, minimumAgeSeconds)) continue;
        // A file that cannot be removed is left and not counted.
        if (fs::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

} // namespace

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    struct stat info {};
    // stat follows links; the seconds and nanoseconds of the modification time are combined into
    // one count.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    FileIdentity id;
    id.size = static_cast<long long>(info.st_size);
    id.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL +
                    static_cast<long long>(info.st_mtim.tv_nsec);
    id.inode = static_cast<unsigned long long>(info.st_ino);
    id.device = static_cast<unsigned long long>(info.st_dev);
    return id;
}

std::string identityText(const FileIdentity& identity) {
    return std::to_string(identity.size) + " " + std::to_string(identity.modifiedNs) + " " +
           std::to_string(identity.inode) + " " + std::to_string(identity.device);
}

std::optional<FileIdentity> identityFromText(const std::string& text) {
    FileIdentity id;
    int used = 0;
    // %n records how many characters were read, so trailing text makes the line invalid. "10 5 7
    // 2" gives size 10, time 5, inode 7 and device 2.
    if (std::sscanf(text.c_str(), "%lld %lld %llu %llu%n", &id.size, &id.modifiedNs, &id.inode,
                    &id.device, &used) != 4 ||
        static_cast<std::size_t>(used) != text.size())
        return std::nullopt;
    return id;
}

bool isWriterTemporaryOf(const std::string& name, const std::string& target) {
    const auto of = temporaryTargetName(name);
    return of && *of == target;
}

int removeLeftoverTemporaries(const std::string& path, int minimumAgeSeconds) {
    const std::string target = fileNamePart(path);
    // A path ending in a separator names no file, so nothing is removed.
    if (target.empty()) return 0;
    return removeTemporaries(folderPart(path), minimumAgeSeconds,
                             [&](const std::string& name) { return name == target; });
}

int removeLeftoverTemporariesIn(const std::string& folder, int minimumAgeSeconds) {
    return removeTemporaries(folder, minimumAgeSeconds, [](const std::string&) { return true; });
}

} // namespace quenlith
