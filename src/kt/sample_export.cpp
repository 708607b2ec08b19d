/*
 * Builds the tables printed for a sample file that has been read. Each word becomes a Row of UTF-8
 * texts: gloss, code and remark are converted from Windows-1252, and the phonetic fields become
 * IPA or hex codes. The rows are then joined into tab- or comma-separated lines. It also produces
 * the bytes of a sample built from a word list. A checked variant writes the file and refuses it
 * when a value cannot be stored or does not read back as written.
 */
#include "kt/sample_export.h"

#include "core/cp1252.h"
#include "phonetic/ipa_map.h"

#include <memory>

namespace quenlith {

namespace {

struct Row {
    std::string gloss, target, transcription, code, remark; // UTF-8
};

// Row i takes its code from position i of the file's code line, which holds one character per word
// in file order.
std::vector<Row> rowsOf(const SampleFile& file, const CodeTable& codes, PhoneticStyle style) {
    std::vector<Row> rows;
    rows.reserve(file.words.size());
    for (std::size_t i = 0; i < file.words.size(); ++i) {
        const SampleWord& word = file.words[i];
        rows.push_back({utf8From1252(word.gloss), phoneticText(word.target, style),
                        phoneticText(word.transcription, style),
                        utf8From1252(codeShownFor(codes, file.codeLine, i)),
                        utf8From1252(word.remark)});
    }
    return rows;
}

std::string withoutTabs(std::string text) {
    for (char& c : text)
        if (c == '\t') c = ' ';
    return text;
}

// A spreadsheet runs a cell that starts with one of these as a formula (a remark "=1+1" would
// show 2, "=t" an error, and worse ones can fetch or run things). An apostrophe before it makes
// the cell text, which is how spreadsheets mark text typed to look like a formula.
bool spreadsheetWouldRun(const std::string& text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos;
}

// A field without a comma, quote, CR or LF goes out bare unless it would run as a formula.
// Otherwise it is quoted with each inner quote doubled: say "hi" becomes "say ""hi""", and =1+1
// becomes "'=1+1".
std::string csvField(const std::string& text) {
    const bool neutralise = spreadsheetWouldRun(text);
    if (!neutralise && text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = neutralise ? "\"'" : "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// CSV puts commas between fields and ends the row with CR LF. TSV puts tabs and ends it with LF,
// after turning tabs inside fields into blanks so that a field cannot add a column.
std::string joinRow(const std::vector<std::string>& fields, TableFormat format) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += format == TableFormat::Csv ? ',' : '\t';
        line += format == TableFormat::Csv ? csvField(fields[i]) : withoutTabs(fields[i]);
    }
    line += format == TableFormat::Csv ? "\r\n" : "\n";
    return line;
}

} // namespace

std::string phoneticText(std::string_view codes, PhoneticStyle style) {
    if (style == PhoneticStyle::Ipa) return utf8FromUtf16(ipaFromCodes(codes));
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Each byte becomes two hex digits, high nibble first, with blanks between bytes: 0x3A and
    // 0x9F give "3A 9F". Empty input gives an empty string.
    for (const char code : codes) {
        const auto c = static_cast<unsigned char>(code);
        if (!out.empty()) out += ' ';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}

std::string showSample(const SampleFile& file, const CodeTable& codes, PhoneticStyle style) {
    std::string out;
    int number = 0;
    // The number counts the file's words from 1.
    for (const Row& row : rowsOf(file, codes, style))
        out += joinRow({std::to_string(++number), row.gloss, row.target, row.transcription,
                        row.code, row.remark},
                       TableFormat::Tsv);
    return out;
}

std::string exportSample(const SampleFile& file, const CodeTable& codes, TableFormat format) {
    std::string out =
        joinRow({"Number", "Gloss", "Target", "Transcription", "Code", "Remark"}, format);
    int number = 0;
    // The export always writes IPA, unlike showSample, which takes a style.
    for (const Row& row : rowsOf(file, codes, PhoneticStyle::Ipa))
        out += joinRow({std::to_string(++number), row.gloss, row.target, row.transcription,
                        row.code, row.remark},
                       format);
    return out;
}

std::string sampleFromWordList(const WordList& list, const std::string& name,
                               const std::string& date) {
    // The document holds a fixed array of 401 entries, so it is made on the heap. An empty
    // CodeTable means each code goes into the code line as its own first character.
    auto sample = std::make_unique<SampleDocument>();
    buildSampleFromWordList(*sample, list, name, date);
    return writeSampleFile(sampleFileFrom(*sample, CodeTable{}));
}

std::optional<std::string> checkedSampleFromWordList(const WordList& list,
                                                     const std::string& name,
                                                     const std::string& date,
                                                     std::string* problem) {
    auto sample = std::make_unique<SampleDocument>();
    buildSampleFromWordList(*sample, list, name, date);
    const SampleFile file = sampleFileFrom(*sample, CodeTable{});
    std::string bytes = writeSampleFile(file);
    // Characters the file cannot hold are checked first. Only if there are none are the written
    // bytes read back and compared field by field.
    auto found = unstorableInSampleFile(file);
    if (!found) found = readBackDifference(file, bytes);
    if (!found) return bytes;
    // A word problem names the word counted from 1, for example "word 3, Gloss: it reads back
    // differently". A header problem names just the header line.
    if (problem)
        *problem = (found->word < 0 ? found->field : "word " + std::to_string(found->word + 1) +
                                                         ", " + found->field) +
                   ": " + found->reason;
    return std::nullopt;
}

} // namespace quenlith
