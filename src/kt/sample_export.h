#pragma once

#include "kt/config_files.h"
#include "kt/sample_file.h"
#include "kt/word_list.h"

#include <optional>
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
// A CSV cell that a spreadsheet would run as a formula (it starts with =, +, -, @, a tab or a
// CR) gets an apostrophe before it, so that it shows as the text it is.
std::string exportSample(const SampleFile& file, const CodeTable& codes, TableFormat format);

// The bytes Save writes for the sample the word-list command builds from `list`.
std::string sampleFromWordList(const WordList& list, const std::string& name,
                               const std::string& date);
// The same, read back as Save reads back what it writes: nothing when the file would not
// give back what it was meant to hold (a list name with a line break), `problem` saying what.
std::optional<std::string> checkedSampleFromWordList(const WordList& list,
                                                     const std::string& name,
                                                     const std::string& date,
                                                     std::string* problem);

} // namespace quenlith
