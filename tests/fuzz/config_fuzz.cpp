// Any bytes, truncated anywhere: no reader of the configuration files may crash, hang or read
// out of bounds.
#include "app/config_files.h"
#include "core/text_io.h"
#include "phonetic/ipa_map.h"
#include "phonetic/notation.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Feeds the same bytes to every configuration reader, the field reader and the notation
// converters, and ignores every result; only a crash, a hang or a sanitizer report counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quenlith::readSettingsFile(bytes);
    quenlith::readDataLoc(bytes);
    quenlith::rewrittenDataLoc(bytes, "pref");
    quenlith::readDictionaryCatalog(bytes);
    quenlith::readSpanishSymbols(bytes);
    quenlith::readCodeTable(bytes);
    quenlith::FieldReader reader(bytes);
    while (reader.readField()) {
    }
    // Runs both settings of the usa flag so each conversion branch sees the input.
    for (bool usa : {false, true}) quenlith::convertIt(bytes, usa);
    quenlith::convertOldSampleTarget(bytes);
    quenlith::convertWordListTarget(bytes);
    quenlith::convertLexiconForm(bytes);
    const std::u16string shown = quenlith::ipaFromCodes(bytes);
    // Reuses the IPA text just produced as the edit applied to the first half of the input, so the
    // edit works on text derived from the codes.
    quenlith::applyPhoneticEdit(bytes.substr(0, size / 2), shown);
    return 0;
}
