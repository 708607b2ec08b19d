// Any bytes, truncated anywhere: the readers of samples, word lists, lexicons and
// dictionaries may not crash, hang or read out of bounds.
#include "dictionary/dictionary_file.h"
#include "sample/lexicon.h"
#include "sample/sample_file.h"
#include "sample/word_list.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto sample = quenlith::readSampleFile(bytes); sample.ok())
        quenlith::readSampleFile(quenlith::writeSampleFile(sample.value()));
    quenlith::readWordList(bytes);
    quenlith::readLexiconFile(bytes);
    for (bool index : {false, true}) quenlith::readDictionaryFile(bytes, index);
    quenlith::lexiconNameFor(bytes);
    quenlith::wordListNameFor(bytes);
    return 0;
}
