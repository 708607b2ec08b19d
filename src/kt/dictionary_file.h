#pragma once

#include "core/result.h"
#include "kt/phonetic_dictionary.h"

#include <functional>
#include <string>
#include <string_view>

namespace quenlith {

// What a read of a dictionary file (.qnd) gives: the entries, and whether the file held more
// than the 63000 that fit.
struct DictionaryFileRead {
    PhoneticDictionary dictionary;
    bool cutAtLimit = false;
};

// Reads a dictionary file's gloss and target pairs. The letter index is built unless
// `letterIndex` is false (the Spanish dictionary has none). `progress` is called with the
// number of entries read so far every kProgressStep entries. A file that ends inside a pair,
// or holds no pair at all, is a failure.
inline constexpr int kProgressStep = 500;
// The largest dictionary file read: 63,000 entries of 128 bytes each, several times what a
// line of gloss and target takes.
inline constexpr std::size_t kMaxDictionaryFileBytes = std::size_t{8} << 20;
Parsed<DictionaryFileRead> readDictionaryFile(std::string_view bytes, bool letterIndex,
                                              const std::function<void(int)>& progress = {});
// The same, keeping `bytes` as the dictionary's own buffer rather than copying them.
Parsed<DictionaryFileRead> readDictionaryBytes(std::string bytes, bool letterIndex,
                                               const std::function<void(int)>& progress = {});

} // namespace quenlith
