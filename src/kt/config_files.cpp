/*
 * Reads and writes the small field-based text files: the settings file, KT's data.loc, the
 * dictionary catalog, the Spanish symbol list and the code table. Each reader walks a FieldReader
 * one field at a time. It returns the filled structure, or a ParseError that holds a line and a
 * message. readSettingsFile instead records any error and a complete flag inside SettingsRead.
 * rewrittenDataLoc copies data.loc through with a new fifth value, and rewriteDataLocFile wraps it
 * with the read of the file and its atomic replacement.
 */
#include "kt/config_files.h"

#include "core/file_util.h"
#include "core/text_io.h"

#include <filesystem>
#include <limits>
#include <system_error>

namespace quenlith {

namespace {

// The line reported is wherever the reader stands when the field turned out to be missing.
ParseError endsBefore(const FieldReader& reader, const std::string& what) {
    return {reader.line(), "the file ends before " + what};
}

// A field carried through: numbers in print form, everything else as text.
std::string carriedItem(const std::string& field) {
    // A field that parses as a number is written back in printForm rather than as its original
    // characters.
    if (const auto number = parseNumber(field)) return printForm(*number);
    return textItem(field);
}

} // namespace

SettingsRead readSettingsFile(std::string_view bytes) {
    SettingsRead read;
    // Settings are read with doubled quotes, matching textItemDoublingQuotes in writeSettingsFile;
    // the other readers use the reader's default style.
    FieldReader reader(bytes, QuoteStyle::Doubled);

    // The five text values come first and in this order, the same order writeSettingsFile writes
    // them; textNames pairs with texts index by index.
    std::optional<std::string>* const texts[] = {&read.ktDir, &read.quenlithDir, &read.dicName,
                                                 &read.orthographicFont, &read.phoneticFont};
    const char* const textNames[] = {"the KT folder", "the Quenlith folder", "the dictionary",
                                     "the orthographic font", "the phonetic font"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        *texts[i] = reader.readField();
        if (!*texts[i]) {
            read.error = endsBefore(reader, std::string("the value for ") + textNames[i]);
            // An early return leaves complete false, while the values already read stay filled in.
            return read;
        }
    }

    // The line is taken before reading, so a "not a number" error points at the field's own line
    // rather than past it.
    int line = reader.line();
    const auto interval = reader.readField();
    if (!interval) {
        read.error = endsBefore(reader, "the value for the audio time step");
        return read;
    }
    read.timeInterval = parseNumber(*interval);
    if (!read.timeInterval) {
        read.error = {line, "the audio time step is not a number"};
        return read;
    }

    line = reader.line();
    const auto autoDic = reader.readField();
    if (!autoDic) {
        read.error = endsBefore(reader, "the value for the automatic dictionary search");
        return read;
    }
    const auto number = parseNumber(*autoDic);
    if (!number) {
        read.error = {line, "the automatic dictionary search value is not a number"};
        return read;
    }
    // The number is rounded to a whole value and checked against the int range before the
    // narrowing cast, so a huge value is reported instead of wrapping.
    const long long whole = roundHalfEven(*number);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        read.error = {line, "the automatic dictionary search value is out of range"};
        return read;
    }
    read.autoDic = static_cast<int>(whole);
    // complete is set only once all seven values have been read and accepted.
    read.complete = true;
    return read;
}

std::string writeSettingsFile(const SettingsValues& values) {
    std::string out;
    // Folder names may hold commas ("Smith, J") and quotes; quoted, they read back whole.
    appendLine(out, textItemDoublingQuotes(values.ktDir));
    appendLine(out, textItemDoublingQuotes(values.quenlithDir));
    appendLine(out, textItemDoublingQuotes(values.dicName));
    appendLine(out, textItemDoublingQuotes(values.orthographicFont));
    appendLine(out, textItemDoublingQuotes(values.phoneticFont));
    appendLine(out, printForm(values.timeInterval));
    appendLine(out, printForm(values.autoDic));
    return out;
}

// Only value 1, the folder, and value 5, the preference string, are kept; values 2 to 4 are
// skipped, and anything after value 5 is ignored.
Parsed<DataLoc> readDataLoc(std::string_view bytes) {
    FieldReader reader(bytes);
    DataLoc result;
    const auto dataloc = reader.readField();
    if (!dataloc) return endsBefore(reader, "KT's data folder (its first value)");
    result.dataloc = *dataloc;
    for (int item = 2; item <= 4; ++item) {
        if (!reader.readField())
            return endsBefore(reader, "its fifth value, the preference string");
    }
    const auto pref = reader.readField();
    if (!pref) return endsBefore(reader, "its fifth value, the preference string");
    result.pref = *pref;
    return result;
}

// position counts from 1. For pref "305", position 2 gives 0 and position 3 gives 5. Position 0, a
// position past the end, or a non-digit also gives 0.
int prefDigit(std::string_view pref, std::size_t position) {
    if (position == 0 || position > pref.size()) return 0;
    const char c = pref[position - 1];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

Parsed<std::string> rewrittenDataLoc(std::string_view oldBytes, std::string_view newPref) {
    FieldReader reader(oldBytes);
    std::string out;
    const auto dataloc = reader.readField();
    if (!dataloc) return endsBefore(reader, "KT's data folder (its first value)");
    appendLine(out, textItem(*dataloc)); // a folder, even one named by digits
    for (int item = 2; item <= 4; ++item) {
        const auto field = reader.readField();
        if (!field) return endsBefore(reader, "its fifth value, the preference string");
        appendLine(out, carriedItem(*field));
    }
    // The old fifth value is dropped and newPref takes its place, written as text.
    if (!reader.readField()) return endsBefore(reader, "its fifth value, the preference string");
    appendLine(out, textItem(newPref));
    // Every remaining field is carried through until only blank lines are left, so extra data
    // after the preference string survives the rewrite.
    while (!reader.onlyBlankLinesLeft()) {
        // An empty last item as a bare empty line would read as the file's end on the next
        // rewrite; quoted, it stays an item.
        const std::string field = *reader.readField();
        const bool last = reader.onlyBlankLinesLeft();
        // An empty final field is written as "" rather than as an empty line.
        appendLine(out, field.empty() && last ? std::string("\"\"") : carriedItem(field));
    }
    return out;
}

bool rewriteDataLocFile(const std::string& ktDir, std::string_view newPref, std::string* error) {
    auto fail = [error](const std::string& text) {
        if (error) *error = text;
        return false;
    };

    const std::string dataLocPath = resolveKtPath(joinPath(ktDir, "data.loc"));
    std::string readError;
    const auto oldBytes = readWholeFile(dataLocPath, &readError);
    // Read and write errors are prefixed with the path; parse errors also carry the line number.
    if (!oldBytes) return fail(dataLocPath + ": " + readError);
    const auto newBytes = rewrittenDataLoc(*oldBytes, newPref);
    if (!newBytes)
        return fail(dataLocPath + ", line " + std::to_string(newBytes.error().line) + ": " +
                    newBytes.error().message);

    // Replaced in one step through the common writer: KT never finds data.loc missing or
    // half-written, and a link named data.loc keeps pointing at the rewritten file.
    std::string writeError;
    if (!writeFileAtomically(dataLocPath, newBytes.value(), &writeError))
        return fail(dataLocPath + ": " + writeError);
    return true;
}

Parsed<DictionaryCatalog> readDictionaryCatalog(std::string_view bytes) {
    FieldReader reader(bytes);
    DictionaryCatalog catalog;
    // Rows are filled in order, six fields each, until catalog.size() rows are read; later fields
    // are never read. Rows in the message count from 0 and values from 1, so a missing third value
    // of the first row reads "value 3 of row 0".
    for (std::size_t row = 0; row < catalog.size(); ++row) {
        std::string* const items[] = {&catalog[row].dictionaryName, &catalog[row].unused2,
                                      &catalog[row].vowel,          &catalog[row].ing,
                                      &catalog[row].unused5,        &catalog[row].unused6};
        for (std::size_t item = 0; item < std::size(items); ++item) {
            auto field = reader.readField();
            if (!field)
                return endsBefore(reader, "value " + std::to_string(item + 1) + " of row " +
                                              std::to_string(row) +
                                              " (ten rows of six values are needed)");
            *items[item] = std::move(*field);
        }
    }
    return catalog;
}

Parsed<std::vector<std::string>> readSpanishSymbols(std::string_view bytes) {
    FieldReader reader(bytes);
    std::vector<std::string> symbols;
    while (!reader.onlyBlankLinesLeft()) {
        // The limit is checked before each row, so exactly kSpanishSymbols rows are accepted and
        // one more row is an error.
        if (symbols.size() == kSpanishSymbols)
            return ParseError{reader.line(), "quen.spn holds more than 14 symbols"};
        auto symbol = reader.readField();
        // Each symbol row has two fields; only the first is kept, and the second is read to check
        // that it is present.
        if (!reader.readField())
            return endsBefore(reader,
                              "the second value of symbol " + std::to_string(symbols.size() + 1));
        symbols.push_back(std::move(*symbol));
    }
    // Rows are read to the end of the file: an empty list is valid, every row left empty.
    return symbols;
}

Parsed<CodeTable> readCodeTable(std::string_view bytes) {
    FieldReader reader(bytes);
    CodeTable codes;
    while (!reader.onlyBlankLinesLeft()) {
        // As with the symbols, the check runs before a row is read, so a full table is accepted
        // and one more row is refused.
        if (codes.size() == kMaxCodes)
            return ParseError{reader.line(), "quen.cds holds more than 30 codes"};
        CodeRow row;
        row.abbreviation = *reader.readField();
        auto name = reader.readField();
        if (!name)
            return endsBefore(reader,
                              "the display name of code " + std::to_string(codes.size() + 1));
        row.displayName = std::move(*name);
        codes.push_back(std::move(row));
    }
    // Unlike the symbol list, a code table with no rows is an error.
    if (codes.empty()) return ParseError{reader.line(), "quen.cds holds no code"};
    return codes;
}

} // namespace quenlith
