// Any words a sample may hold: the sample file writer either refuses them before writing or
// they read back identical. Aborts (a finding) when a file would be written that does not
// open again as it was, or when words are refused that would have come back.
#include "kt/sample_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using quenlith::SampleFile;
using quenlith::SampleWord;

void check(const SampleFile& file) {
    const auto refused = quenlith::unstorableInSampleFile(file);
    const auto difference = quenlith::readBackDifference(file, quenlith::writeSampleFile(file));
    if (!refused && difference) std::abort();
    if (refused && !difference &&
        file.words.size() <= static_cast<std::size_t>(quenlith::kMaxEntries))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // A file as it is read, written again.
    if (const auto sample = quenlith::readSampleFile(bytes); sample.ok()) check(sample.value());

    // The input cut at NUL bytes into the four fields of word after word.
    SampleFile file;
    file.dateLine = "Date of Sample: 5/2/2002";
    file.wordListLine = "Word List: none";
    file.formatMarker = "Quenlith";
    file.codeLine = std::string(quenlith::kCodeLineLength, ' ');
    file.headerLine7 = "ir";
    SampleWord word;
    std::string* fields[] = {&word.gloss, &word.target, &word.transcription, &word.remark};
    std::size_t field = 0;
    for (const char c : bytes) {
        if (c != '\0') {
            *fields[field] += c;
            continue;
        }
        if (++field == 4) {
            file.words.push_back(word);
            word = SampleWord();
            field = 0;
        }
    }
    file.words.push_back(word);
    file.flagLine1 = std::string(file.words.size(), '1');
    file.flagLine2 = file.flagLine1;
    check(file);
    return 0;
}
