#include "kt/dictionary_file.h"

#include "core/text_io.h"

#include <algorithm>

namespace quenlith {

namespace {

unsigned char asciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Only the first entry of each letter's first group is recorded; the lookup starts there. A
// letter the file lacks keeps no slot, so its words are looked for from the first entry
// rather than among another letter's words.
void indexEntry(PhoneticDictionary& dictionary, int n) {
    const std::string_view gloss = dictionary.dictGlosses(n);
    const std::string_view previous = dictionary.dictGlosses(n - 1);
    const unsigned char first = asciiLower(static_cast<unsigned char>(gloss.front()));
    const bool opensGroup =
        previous.empty() || asciiLower(static_cast<unsigned char>(previous.front())) != first;
    if (!opensGroup || first < 'a' || first > 'z') return;
    int& slot = dictionary.letterStart[static_cast<std::size_t>(first - 'a' + 1)];
    if (slot == 0) slot = n;
}

} // namespace

Parsed<DictionaryFileRead> readDictionaryFile(std::string_view bytes, bool letterIndex,
                                              const std::function<void(int)>& progress) {
    DictionaryFileRead read;
    PhoneticDictionary& dictionary = read.dictionary;
    // About one entry per 18 bytes; reserving for that saves most regrowth.
    dictionary.reserve(std::min<std::size_t>(bytes.size() / 16 + 2, kDictionarySlots));

    FieldReader reader(bytes);
    int n = 0;
    while (!reader.onlyBlankLinesLeft()) {
        if (n == kMaxDictionaryEntries) {
            read.cutAtLimit = true;
            break;
        }
        const int glossLine = reader.line();
        std::optional<std::string> gloss = reader.readField();
        // A blank line between pairs is no entry.
        if (gloss->empty() && reader.line() > glossLine) continue;
        const std::optional<std::string> target = reader.readField();
        if (!target)
            return ParseError{glossLine, "the file ends inside a pair: the gloss \"" +
                                             excerpt(*gloss) + "\" has no target"};
        dictionary.append(*gloss, *target);
        ++n;
        if (letterIndex && !gloss->empty()) indexEntry(dictionary, n);
        if (progress && n % kProgressStep == 0) progress(n);
    }
    if (n == 0) return ParseError{0, "the file holds no gloss and target pairs"};
    dictionary.numbdicwords = n;
    return read;
}

} // namespace quenlith
