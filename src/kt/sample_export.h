#pragma once

#include "kt/config_files.h"
#include "kt/sample_file.h"
#include "kt/word_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// What the command-line companion prints. Everything returned is UTF-8.

enum class PhoneticStyle { Ipa, Codes };
enum class TableFormat { Csv, Tsv };

// Phonetic codes as Unicode IPA, or as upper-case two-digit hex codes separated by blanks.
std::string phoneticText(std::string_view codes, PhoneticStyle style);

// One line per word: number from 1, gloss, target, transcription, code as the window shows
// it, remark, separated by tabs (a tab inside a field becomes a blank).
std::string showSample(const SampleFile& file, const CodeTable& codes, PhoneticStyle style);

// A header row, then one row per word with the columns of showSample and IPA in Unicode.
// CSV is quoted where a field needs it and ends its rows with CR LF; TSV ends them with LF.
std::string exportSample(const SampleFile& file, const CodeTable& codes, TableFormat format);

// The bytes Save writes for the sample the word-list command builds from `list`.
std::string sampleFromWordList(const WordList& list, const std::string& name,
                               const std::string& date);

} // namespace quenlith
