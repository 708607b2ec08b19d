#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quenlith {

// Files larger than this are not read unless the caller allows more: no file the program
// reads comes near it, and a larger one is not one of them.
inline constexpr std::size_t kDefaultReadLimit = 64u << 20;

// Reading a whole file; on failure `error` says why (in words a user understands). Only a
// regular file is read: a folder, a pipe, a device or a socket is refused at once (a pipe would
// block, a device like /dev/zero never ends), and so is a file of more than `maxBytes` bytes.
// The path's bytes reach the system as they are, whatever their encoding.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr,
                                         std::size_t maxBytes = kDefaultReadLimit);

// Why `path` cannot be read as a file ("No such file or directory", "it is a folder, not a
// file", "it is a pipe (FIFO), not a file", ...), or nothing when it is a regular file. For
// readers that open a file by name themselves (the sound decoder, the player): a pipe would
// block them.
std::optional<std::string> notARegularFile(const std::string& path);

// The one way the program writes a file. The bytes go to a new temporary file beside the
// target (created exclusively, never through a link), are synced, and only then renamed over
// the target, so on any failure the old file stays byte for byte and no temporary is left.
// A link is written through: its target is replaced and the link stays. A read-only file or
// anything but a regular file is refused. `error` gets the reason, without the path.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// KT's files come from Windows, where names ignore case. The exact name when it exists,
// otherwise the single entry of that folder whose name matches ignoring case, otherwise the
// path as given.
std::string resolveKtPath(const std::string& path);

bool fileExists(const std::string& path);
// A file (no folder) that this process can open for reading, whatever bytes its name holds.
bool fileReadable(const std::string& path);
bool folderExists(const std::string& path);

// Splits at the last '/' or '\\': the folder keeps its trailing separator, so the two parts
// joined give the path again. Without a separator the folder part is empty.
std::string fileNamePart(std::string_view path);
std::string folderPart(std::string_view path);

// The platform's folder separator, which the KT and program folders end with.
char folderSeparator();
// An empty folder (the current one) stays empty.
std::string withTrailingSeparator(std::string folder);
// The path from the root, without "." and ".." steps; relative paths start at the current
// folder. A trailing separator stays. Two spellings of one file compare equal this way.
std::string absolutePath(const std::string& path);
// A file name inside a folder, with exactly the separator the folder may lack.
std::string joinPath(const std::string& folder, std::string_view name);
// Copies the files of `source` (not its sub-folders) into `target`, which is made if need be.
// A file `target` already has is kept as it is. The copies are writable by their owner. False,
// with the file and the reason in `error`, when a copy fails.
bool copyMissingFiles(const std::string& source, const std::string& target, std::string* error);

} // namespace quenlith
