// Word lists (and targets files, which share their form): any bytes; a list read becomes the
// sample the program starts from, which must read back with the list's words.
#include "fuzz_support.h"
#include "kt/sample_export.h"
#include "kt/sample_file.h"
#include "kt/word_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    const auto list = readWordList(fuzz::bytesOf(data, size));
    if (!list) return 0;
    fuzz::require(!list->records.empty(), "a word list without a word is accepted");
    const auto sample = readSampleFile(sampleFromWordList(list.value(), "LIST", "1/2/2026"));
    fuzz::require(sample.ok(), "the sample made from a word list does not read");
    auto plain = [](const std::string& v) {
        return v.find_first_of(",\r\n") == std::string::npos &&
               (v.empty() || (v.front() != '"' && v.front() != ' ' && v.front() != '\t'));
    };
    bool allPlain = true;
    for (const auto& record : list->records)
        allPlain = allPlain && plain(record.gloss) && plain(record.target) &&
                   !record.gloss.empty() && !record.target.empty();
    if (!allPlain) return 0;
    fuzz::require(sample->words.size() == list->records.size(), "words lost from the word list");
    for (std::size_t i = 0; i < sample->words.size(); ++i)
        fuzz::require(sample->words[i].gloss == list->records[i].gloss &&
                          sample->words[i].target == list->records[i].target,
                      "a word list record changed in its sample");
    return 0;
}
