#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenlith {

// Reading a whole file; on failure `error` says why (in words a user understands).
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr);

// Writes a temporary file in the same folder and renames it over `path` only when every byte
// is on disk, so the old file stays whole when anything fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Writes `path` itself (creating or truncating it) and waits until the bytes are on disk;
// for callers that rename the file into place themselves.
bool writeFileDurably(const std::string& path, std::string_view bytes,
                      std::string* error = nullptr);

// KT's files come from Windows, where names ignore case. The exact name when it exists,
// otherwise the single entry of that folder whose name matches ignoring case, otherwise the
// path as given.
std::string resolveKtPath(const std::string& path);

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);

// Splits at the last '/' or '\\': the folder keeps its trailing separator, so the two parts
// joined give the path again. Without a separator the folder part is empty.
std::string fileNamePart(std::string_view path);
std::string folderPart(std::string_view path);

// The platform's folder separator, which KTDir and QuenlithDir end with.
char folderSeparator();
// An empty folder (the current one) stays empty.
std::string withTrailingSeparator(std::string folder);

} // namespace quenlith
