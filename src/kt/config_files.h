#pragma once

#include "core/result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// The program's own settings file: seven lines, written when the main window closes.
struct SettingsValues {
    std::string ktDir;
    std::string quenlithDir;
    std::string dicName;
    std::string orthographicFont;
    std::string phoneticFont;
    double timeInterval = 1000;
    int autoDic = 1;
};

// What a read of the settings file got: every value read before a failure is kept, since
// start-up keeps those that the defaults do not replace.
struct SettingsRead {
    std::optional<std::string> ktDir, quenlithDir, dicName, orthographicFont, phoneticFont;
    std::optional<double> timeInterval;
    std::optional<int> autoDic;
    bool complete = false;
    ParseError error; // set when !complete
};
SettingsRead readSettingsFile(std::string_view bytes);
std::string writeSettingsFile(const SettingsValues& values);

// KT's data.loc: item 1 is KT's data folder, item 5 the preference string.
struct DataLoc {
    std::string dataloc;
    std::string pref;
};
Parsed<DataLoc> readDataLoc(std::string_view bytes);
// The digit at a 1-based position of `pref`; 0 for any other character or a short pref.
int prefDigit(std::string_view pref, std::size_t position);
// The bytes data.loc gets when the dictionary changes: item 1 as text, items 2-4 one per
// line, the new pref in place of item 5, every further item one per line; items that read
// as numbers in print form; CR LF after each. Quotes are not written back, except around an
// item that would otherwise split at its comma or lose its leading blanks.
Parsed<std::string> rewrittenDataLoc(std::string_view oldBytes, std::string_view newPref);
// Rewrites ktDir + "data.loc" atomically, so data.loc is never missing nor half-written. On failure
// data.loc is as it was and `error` says why.
bool rewriteDataLocFile(const std::string& ktDir, std::string_view newPref, std::string* error);

// quen.dct: ten rows of six values; fewer than 60 values is a failure, more are never read.
struct CatalogRow {
    std::string dictionaryName;
    std::string unused2;
    std::string vowel; // dictionary notation
    std::string ing;   // dictionary notation
    std::string unused5, unused6;
};
using DictionaryCatalog = std::array<CatalogRow, 10>;
Parsed<DictionaryCatalog> readDictionaryCatalog(std::string_view bytes);

// quen.spn: at most 14 rows of two values, the first a symbol in dictionary notation (not yet
// converted). A 15th row, or a last row without its second value, is a failure.
Parsed<std::vector<std::string>> readSpanishSymbols(std::string_view bytes);

// quen.cds: at most 30 rows of abbreviation and displayName.
struct CodeRow {
    std::string abbreviation;
    std::string displayName;
};
using CodeTable = std::vector<CodeRow>;
Parsed<CodeTable> readCodeTable(std::string_view bytes);

inline constexpr std::size_t kMaxCodes = 30;
inline constexpr std::size_t kSpanishSymbols = 14;

} // namespace quenlith
