// Lexicon files (.LTN): any bytes; every form read is converted to phonetic codes, and the
// word-list names that lead to a lexicon never crash.
#include "fuzz_support.h"
#include "kt/lexicon.h"
#include "kt/word_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    if (const auto table = readLexiconFile(bytes)) {
        fuzz::require(table->lexiconLastRow < kMaxEntries, "more lexicon rows than a sample");
        for (int r = 0; r <= table->lexiconLastRow; ++r)
            table->find(table->rows[static_cast<std::size_t>(r)].gloss);
    }
    lexiconNameFor(bytes);
    wordListNameFor(bytes);
    isWordListName(bytes);
    return 0;
}
