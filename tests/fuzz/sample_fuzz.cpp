// Samples, in this program's notation and KT's older one: any bytes may be refused but never
// crash the reader; a sample read is written and read again to the same words and header; and
// the command line's show, export and check take whatever the reader accepted.
#include "app/entry/rules.h"
#include "fuzz_support.h"
#include "kt/sample_export.h"
#include "kt/sample_file.h"

namespace {

using namespace quenlith;

// A value the sample format keeps as it is: no line break and nothing that reads as a
// separator or a quote at its start. Other values are the save guard's business.
bool plainValue(const std::string& value) {
    return value.find_first_of(",\r\n") == std::string::npos &&
           (value.empty() ||
            (value.front() != '"' && value.front() != ' ' && value.front() != '\t'));
}

bool sameDocument(const SampleFile& a, const SampleFile& b) {
    if (a.flagLine1 != b.flagLine1 || a.flagLine2 != b.flagLine2 || a.dateLine != b.dateLine ||
        a.wordListLine != b.wordListLine || a.codeLine != b.codeLine ||
        a.headerLine7 != b.headerLine7 || a.headerLine8 != b.headerLine8 ||
        a.words.size() != b.words.size())
        return false;
    for (std::size_t i = 0; i < a.words.size(); ++i) {
        const SampleWord& x = a.words[i];
        const SampleWord& y = b.words[i];
        if (x.gloss != y.gloss || x.target != y.target || x.transcription != y.transcription ||
            x.remark != y.remark)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quenlith::fuzz::require;
    const auto first = readSampleFile(quenlith::fuzz::bytesOf(data, size));
    if (!first) return 0;

    const CodeTable codes = {{"P", "Problem"}, {"I", "Imitated"}, {"W", "Whisper"}};
    showSample(first.value(), codes, PhoneticStyle::Ipa);
    showSample(first.value(), codes, PhoneticStyle::Codes);
    exportSample(first.value(), codes, TableFormat::Csv);
    exportSample(first.value(), codes, TableFormat::Tsv);
    checkSample(first.value(), codes);

    const auto second = readSampleFile(writeSampleFile(first.value()));
    require(second.ok(), "a written sample does not read again");
    bool plain = true;
    for (const SampleWord& word : first->words)
        plain = plain && plainValue(word.gloss) && plainValue(word.target) &&
                plainValue(word.transcription) &&
                word.remark.find_first_of("\r\n") == std::string::npos;
    if (plain) require(sameDocument(first.value(), second.value()), "sample read, written, read");
    // Whatever the first writing made of it, writing again changes nothing more.
    const auto third = readSampleFile(writeSampleFile(second.value()));
    require(third.ok() && sameDocument(second.value(), third.value()), "sample written twice");
    return 0;
}
