#pragma once

#include <optional>
#include <string>

namespace quenlith {

// What tells one version of a file from another without reading it: another program that
// writes the file (even with the same size, or by renaming a new file over it) changes at
// least one of these.
struct FileIdentity {
    long long size = 0;
    long long modifiedNs = 0; // modification time, nanoseconds since the epoch
    unsigned long long inode = 0;
    unsigned long long device = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` (links followed); nothing when there is no such file.
std::optional<FileIdentity> fileIdentity(const std::string& path);

// One line for a journal or a log, and back; nothing when the text is not such a line.
std::string identityText(const FileIdentity& identity);
std::optional<FileIdentity> identityFromText(const std::string& text);

// Whether `name` is one of the temporary files the atomic writer makes beside `target`'s
// name: ".TARGET.xxxxxxxx.tmp" with eight hexadecimal digits.
bool isWriterTemporaryOf(const std::string& name, const std::string& target);

// Removes, in the folder of `path`, the temporary files a write of `path` left behind when
// the program ended in the middle of it. Only those older than `minimumAgeSeconds` go, so a
// write running in another program at this moment keeps its own. Returns how many went.
int removeLeftoverTemporaries(const std::string& path, int minimumAgeSeconds = 60);

// The same for every file of `folder`: any ".NAME.xxxxxxxx.tmp" whose NAME is in the folder
// or not.
int removeLeftoverTemporariesIn(const std::string& folder, int minimumAgeSeconds = 60);

} // namespace quenlith
