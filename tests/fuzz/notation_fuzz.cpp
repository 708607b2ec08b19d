// The notation conversions and the field reader under them: any bytes, cut anywhere.
#include "core/text_io.h"
#include "fuzz_support.h"
#include "phonetic/ipa_map.h"
#include "phonetic/notation.h"

// Runs both ways of reading fields and every notation conversion over the raw input, discarding
// results; only crashes, hangs or out-of-bounds reads matter.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    FieldReader reader(bytes);
    while (reader.readField()) {
    }
    // A second reader is needed because the first has already consumed the input.
    FieldReader lines(bytes);
    while (lines.readLine()) {
    }
    for (bool usa : {false, true})
        convertDictionaryNotation(bytes, usa);
    convertOldSampleTarget(bytes);
    convertWordListTarget(bytes);
    convertLexiconForm(bytes);
    const std::u16string shown = ipaFromCodes(bytes);
    // Applies the IPA shown for the whole input to its first half, so the edit and the codes
    // seldom match.
    applyPhoneticEdit(bytes.substr(0, size / 2), shown);
    return 0;
}
