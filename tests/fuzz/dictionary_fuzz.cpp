// Phonetic dictionaries (.qnd), read with and without the letter index, and looked up: any
// bytes. A slow input counts as a finding (the run sets a time limit per input).
#include "app/dictionary/lookup.h"
#include "app/headless_platform.h"
#include "app/quenlith.h"
#include "fuzz_support.h"
#include "kt/dictionary_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    for (const bool index : {false, true}) {
        auto read = readDictionaryFile(bytes, index);
        if (!read) continue;
        fuzz::require(read->dictionary.entryCount > 0, "a dictionary without a pair");
        static Quenlith q{headlessPlatform()};
        q.tables.dictionary = std::move(read->dictionary);
        // The first and the last gloss, and one that sorts between them.
        const int last = q.tables.dictionary.entryCount;
        for (const std::string_view gloss :
             {q.tables.dictionary.entryGloss(1), q.tables.dictionary.entryGloss(last),
              std::string_view("m")})
            proposeTarget(q, std::string(gloss));
    }
    return 0;
}
