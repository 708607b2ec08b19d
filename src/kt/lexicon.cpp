#include "kt/lexicon.h"

#include "core/cp1252.h"
#include "core/file_util.h"
#include "core/text_io.h"
#include "kt/line_values.h"
#include "phonetic/notation.h"

namespace quenlith {

namespace {

constexpr std::size_t kWordListPrefix = 11; // "Word List: "

} // namespace

Parsed<LexiconTable> readLexiconFile(std::string_view bytes) {
    FieldReader reader(bytes);
    LexiconTable table;
    int r = -1;
    // A blank line at the end of a hand-edited file is no row.
    while (!reader.onlyBlankLinesLeft()) {
        const int lineNumber = reader.line();
        const std::string line = reader.readLine().value_or(std::string());
        if (r + 1 == kMaxEntries)
            return ParseError{lineNumber, "the lexicon has more than 401 rows"};
        // Row by row, so that a short row cannot shift the forms of every later word.
        LineValues values(line);
        LexiconRow& row = table.rows[static_cast<std::size_t>(++r)];
        row.gloss = values.next().value_or(std::string());
        for (std::string& form : row.forms) {
            const auto field = values.next();
            if (!field) return ParseError{lineNumber, "the row ends before its ten forms"};
            form = convertLexiconForm(*field);
        }
    }
    table.lexiconLastRow = r;
    return table;
}

std::string lexiconNameFor(std::string_view wordListLine) {
    const std::string_view text =
        wordListLine.size() > kWordListPrefix ? wordListLine.substr(kWordListPrefix) : "";
    if (text == "none" || text.empty()) return {};
    if (text.size() > 4) {
        const std::string_view head = text.substr(0, text.size() - 4);
        const std::size_t cut = head.find_last_of("\\/");
        if (cut != std::string_view::npos) return std::string(head.substr(cut + 1));
    }
    return std::string(text);
}

} // namespace quenlith
