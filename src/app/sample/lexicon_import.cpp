#include "app/sample/lexicon_import.h"

#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "kt/lexicon.h"

namespace quenlith {

void importLexicon(Quenlith& q) {
    const std::string name = lexiconNameFor(q.sample.wordListLine);
    if (name.empty()) return;
    // The name is text of the sample (Windows-1252); the file system wants its own bytes.
    const std::string fileName = utf8From1252(name) + ".LTN";
    std::optional<std::string> bytes =
        readWholeFile(resolveKtPath(joinPath(q.config.ktFolder, fileName)));
    if (!bytes) {
        std::string folder = q.sample.openStartDir;
        if (folder.empty() || (folder.back() != '/' && folder.back() != '\\'))
            folder += folderSeparator();
        bytes = readWholeFile(resolveKtPath(folder + fileName));
    }
    if (!bytes) return;
    // No message: a lexicon only offers forms. A broken one leaves the table as it was.
    auto table = readLexiconFile(*bytes);
    if (table.ok()) q.tables.lexicon = std::move(table).value();
}

} // namespace quenlith
