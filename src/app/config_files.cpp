/*
 * Reads and writes the settings file, KT's data.loc, a dictionary catalog and the quen.spn and
 * quen.cds tables as sequences of fields taken from a FieldReader. When the bytes run out early, a
 * reader returns a ParseError that carries the reader's line and names what was missing.
 * writeSettingsFile writes the seven settings values back in the order readSettingsFile reads
 * them. rewrittenDataLoc and rewriteDataLocFile replace only data.loc's fifth value and carry the
 * others through with textItem and carriedItem. The result is put in place through a temporary
 * file and a rename.
 */
#include "app/config_files.h"

#include "core/file_util.h"
#include "core/text_io.h"

#include <filesystem>
#include <limits>
#include <system_error>

namespace quenlith {

namespace {

ParseError endsBefore(const FieldReader& reader, const std::string& what) {
    return {reader.line(), "the file ends before " + what};
}

// A text item as written back: bare, unless it would then read as more than one item or lose
// its leading blanks. Such a field was quoted when read, so it holds no quote itself.
std::string textItem(std::string_view field) {
    // Example: the field Smith, J is written back in quotes, while Smith stays bare.
    const bool needsQuotes = field.find_first_of(",\r\n") != std::string_view::npos ||
                             (!field.empty() && (field.front() == ' ' || field.front() == '\t'));
    if (needsQuotes) return '"' + std::string(field) + '"';
    return std::string(field);
}

// A field carried through: numbers in print form, everything else as text.
std::string carriedItem(const std::string& field) {
    // A field that parses as a number is written back through printForm, not in its old spelling.
    if (const auto number = parseNumber(field)) return printForm(*number);
    return textItem(field);
}

} // namespace

// Fills read in file order; on an early end or a bad value it returns at once with error set and
// complete false, keeping the values read so far.
SettingsRead readSettingsFile(std::string_view bytes) {
    SettingsRead read;
    FieldReader reader(bytes);

    // Parallel to textNames: the same index names the value in an error.
    std::optional<std::string>* const texts[] = {&read.ktDir, &read.quenlithDir, &read.dicName,
                                                 &read.orthographicFont, &read.phoneticFont};
    const char* const textNames[] = {"the KT folder", "the Quenlith folder", "the dictionary",
                                     "the orthographic font", "the phonetic font"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        *texts[i] = reader.readField();
        if (!*texts[i]) {
            read.error = endsBefore(reader, std::string("the value for ") + textNames[i]);
            return read;
        }
    }

    // Taken before the read, so an error names the line holding the bad value.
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
    // The rounded value is range-checked as a long long before it is narrowed to int, so an
    // oversize value is reported instead of being narrowed.
    const long long whole = roundHalfEven(*number);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        read.error = {line, "the automatic dictionary search value is out of range"};
        return read;
    }
    read.autoDic = static_cast<int>(whole);
    read.complete = true;
    return read;
}

std::string writeSettingsFile(const SettingsValues& values) {
    std::string out;
    appendLine(out, values.ktDir);
    appendLine(out, values.quenlithDir);
    appendLine(out, values.dicName);
    appendLine(out, values.orthographicFont);
    appendLine(out, values.phoneticFont);
    appendLine(out, printForm(values.timeInterval));
    appendLine(out, printForm(values.autoDic));
    return out;
}

Parsed<DataLoc> readDataLoc(std::string_view bytes) {
    FieldReader reader(bytes);
    DataLoc result;
    const auto dataloc = reader.readField();
    if (!dataloc) return endsBefore(reader, "KT's data folder (its first value)");
    result.dataloc = *dataloc;
    // Values 2 to 4 are read only to be passed over; a file that ends among them is reported as
    // lacking the fifth value, which it then also lacks.
    for (int item = 2; item <= 4; ++item) {
        if (!reader.readField())
            return endsBefore(reader, "its fifth value, the preference string");
    }
    const auto pref = reader.readField();
    if (!pref) return endsBefore(reader, "its fifth value, the preference string");
    result.pref = *pref;
    return result;
}

int prefDigit(std::string_view pref, std::size_t position) {
    // Position is 1-based; position 0, a position past the end or a non-digit gives 0. Example:
    // pref "120" gives 2 at position 2 and 0 at position 4.
    if (position == 0 || position > pref.size()) return 0;
    const char c = pref[position - 1];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

// Copies data.loc one field per line: the first as text, the next three through carriedItem,
// newPref in place of the old fifth, and any fields after it carried through. Blank lines at the
// end are not copied.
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
    if (!reader.readField()) return endsBefore(reader, "its fifth value, the preference string");
    appendLine(out, textItem(newPref));
    while (!reader.onlyBlankLinesLeft())
        appendLine(out, carriedItem(*reader.readField()));
    return out;
}

bool rewriteDataLocFile(const std::string& ktDir, std::string_view newPref, std::string* error) {
    auto fail = [error](const std::string& text) {
        if (error) *error = text;
        return false;
    };

    const std::string dataLocPath = resolveKtPath(ktDir + "data.loc");
    std::string readError;
    const auto oldBytes = readWholeFile(dataLocPath, &readError);
    if (!oldBytes) return fail(dataLocPath + ": " + readError);
    const auto newBytes = rewrittenDataLoc(*oldBytes, newPref);
    if (!newBytes)
        return fail(dataLocPath + ", line " + std::to_string(newBytes.error().line) + ": " +
                    newBytes.error().message);

    const std::string tempPath = ktDir + "temp.fil";
    std::error_code ec;
    // Never clear away a folder or anything else that merely carries the name.
    if (std::filesystem::exists(tempPath, ec) && !std::filesystem::is_regular_file(tempPath, ec))
        return fail(tempPath + ": the name is taken by something that is not a file");
    std::string writeError;
    // A failed write tries to remove the partial temp.fil before reporting.
    if (!writeFileDurably(tempPath, newBytes.value(), &writeError)) {
        std::filesystem::remove(tempPath, ec);
        return fail(tempPath + ": " + writeError);
    }
    // The rename replaces data.loc in one step, so KT never finds it missing or half-written.
    std::filesystem::rename(tempPath, dataLocPath, ec);
    if (ec) {
        // Copied before the remove below, because the remove reuses ec and would overwrite the
        // rename's error.
        const std::string renameError = ec.message();
        std::filesystem::remove(tempPath, ec);
        return fail(dataLocPath + ": " + renameError);
    }
    return true;
}

// Reads exactly catalog.size() rows of six values and ignores anything after them; an error
// numbers rows from 0 and values from 1, as in "value 3 of row 0".
Parsed<DictionaryCatalog> readDictionaryCatalog(std::string_view bytes) {
    FieldReader reader(bytes);
    DictionaryCatalog catalog;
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

// Each symbol is a pair of values, and only the first of the pair is kept; finding another pair
// once kSpanishSymbols symbols are held is an error.
Parsed<std::vector<std::string>> readSpanishSymbols(std::string_view bytes) {
    FieldReader reader(bytes);
    std::vector<std::string> symbols;
    while (!reader.onlyBlankLinesLeft()) {
        if (symbols.size() == kSpanishSymbols)
            return ParseError{reader.line(), "quen.spn holds more than 14 symbols"};
        auto symbol = reader.readField();
        if (!reader.readField())
            return endsBefore(reader,
                              "the second value of symbol " + std::to_string(symbols.size() + 1));
        symbols.push_back(std::move(*symbol));
    }
    return symbols;
}

// Each row is an abbreviation followed by a display name; a row begun once kMaxCodes rows are held
// is an error at its line.
Parsed<CodeTable> readCodeTable(std::string_view bytes) {
    FieldReader reader(bytes);
    CodeTable codes;
    while (!reader.onlyBlankLinesLeft()) {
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
    return codes;
}

} // namespace quenlith
