#include "kt/dictionary_file.h"

#include "core/cp1252.h"
#include "core/text_io.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenlith {

namespace {

unsigned char asciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Only the first entry of each letter's first group is recorded; the lookup starts there. A
// letter the file lacks keeps no slot, so its words are looked for from the first entry
// rather than among another letter's words.
void indexEntry(PhoneticDictionary& dictionary, int n) {
    const std::string_view gloss = dictionary.entryGloss(n);
    const std::string_view previous = dictionary.entryGloss(n - 1);
    const unsigned char first = asciiLower(static_cast<unsigned char>(gloss.front()));
    const bool opensGroup =
        previous.empty() || asciiLower(static_cast<unsigned char>(previous.front())) != first;
    if (!opensGroup || first < 'a' || first > 'z') return;
    int& slot = dictionary.letterStart[static_cast<std::size_t>(first - 'a' + 1)];
    if (slot == 0) slot = n;
}

// The fields of a dictionary file as the comma-and-line files are read (see FieldReader),
// given as places in the bytes rather than as copies: a quoted field is the bytes between its
// quotes, as a dictionary file cannot hold a quote inside one.
class FieldScanner {
  public:
    explicit FieldScanner(std::string_view bytes) : bytes_(bytes) {
        while (!bytes_.empty() && bytes_.back() == '\x1A')
            bytes_.remove_suffix(1);
    }
    bool onlyBlankLinesLeft() const {
        // The scanner only moves forward: up to the non-blank byte found last time, nothing
        // needs scanning again, so a long run of blank lines is scanned once.
        if (!scanned_ || pos_ > nonBlankAt_) {
            std::size_t i = pos_;
            while (i < bytes_.size() && isBlankOrLineEnd(bytes_[i]))
                ++i;
            scanned_ = true;
            nonBlankAt_ = i;
        }
        return nonBlankAt_ >= bytes_.size();
    }
    int line() const { return line_; }
    std::size_t at() const { return at_; }
    std::size_t length() const { return length_; }
    std::string_view field() const { return bytes_.substr(at_, length_); }

    // Moves to the next field; false at the end of the bytes.
    bool next() {
        const std::size_t size = bytes_.size();
        if (pos_ >= size) return false;
        const char* b = bytes_.data();
        while (pos_ < size && (b[pos_] == ' ' || b[pos_] == '\t'))
            ++pos_;
        if (pos_ < size && b[pos_] == '"') {
            at_ = ++pos_;
            while (pos_ < size && b[pos_] != '"') {
                if (b[pos_] == '\n' || (b[pos_] == '\r' && (pos_ + 1 >= size || b[pos_ + 1] != '\n')))
                    ++line_;
                ++pos_;
            }
            length_ = pos_ - at_;
            if (pos_ < size) ++pos_;
            while (pos_ < size && !endsField(b[pos_]))
                ++pos_;
        } else {
            at_ = pos_;
            pos_ = static_cast<std::size_t>(fieldEnd(b + pos_, b + size) - b);
            length_ = pos_ - at_;
        }
        if (pos_ < size && b[pos_] == ',') {
            ++pos_;
        } else if (pos_ < size) {
            if (b[pos_] == '\r' && pos_ + 1 < size && b[pos_ + 1] == '\n') ++pos_;
            ++pos_;
            ++line_;
        }
        return true;
    }

  private:
    static bool endsField(char c) { return c == ',' || c == '\r' || c == '\n'; }
    static constexpr std::array<bool, 256> kEndsField = [] {
        std::array<bool, 256> ends{};
        ends[','] = ends['\r'] = ends['\n'] = true;
        return ends;
    }();
    // The first comma or line end at or after `p`, or `end`. Sixteen bytes are compared at a
    // time where the processor can: a field is most often shorter, so one look finds its end.
    static const char* fieldEnd(const char* p, const char* const end) {
#if defined(__SSE2__)
        const __m128i comma = _mm_set1_epi8(',');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        while (end - p >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i ends =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, comma), _mm_cmpeq_epi8(chunk, cr)),
                             _mm_cmpeq_epi8(chunk, lf));
            if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends)))
                return p + __builtin_ctz(found); // a mask of 16 bits: never negative
            p += 16;
        }
#endif
        while (p < end && !kEndsField[static_cast<unsigned char>(*p)])
            ++p;
        return p;
    }
    static bool isBlankOrLineEnd(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t at_ = 0;
    std::size_t length_ = 0;
    int line_ = 1;
    mutable bool scanned_ = false;
    mutable std::size_t nonBlankAt_ = 0;
};

} // namespace

Parsed<DictionaryFileRead> readDictionaryBytes(std::string bytes, bool letterIndex,
                                               const std::function<void(int)>& progress) {
    DictionaryFileRead read;
    PhoneticDictionary& dictionary = read.dictionary;
    // About one entry per 18 bytes; reserving for that saves most regrowth.
    const std::size_t expected = std::min<std::size_t>(bytes.size() / 16 + 2, kDictionarySlots);
    dictionary.adopt(std::move(bytes), expected);

    FieldScanner reader(dictionary.bytes());
    int n = 0;
    while (!reader.onlyBlankLinesLeft()) {
        if (n == kMaxDictionaryEntries) {
            read.cutAtLimit = true;
            break;
        }
        const int glossLine = reader.line();
        reader.next();
        const std::size_t glossAt = reader.at();
        const std::size_t glossLength = reader.length();
        // A blank line between pairs is no entry.
        if (glossLength == 0 && reader.line() > glossLine) continue;
        if (!reader.next())
            return ParseError{glossLine, "the file ends inside a pair: the gloss \"" +
                                             utf8From1252(excerpt(
                                                 dictionary.bytes().substr(glossAt, glossLength))) +
                                             "\" has no target"};
        dictionary.addEntry(glossAt, glossLength, reader.at(), reader.length());
        ++n;
        if (letterIndex && glossLength > 0) indexEntry(dictionary, n);
        if (progress && n % kProgressStep == 0) progress(n);
    }
    if (n == 0) return ParseError{0, "the file holds no gloss and target pairs"};
    return read;
}

Parsed<DictionaryFileRead> readDictionaryFile(std::string_view bytes, bool letterIndex,
                                              const std::function<void(int)>& progress) {
    return readDictionaryBytes(std::string(bytes), letterIndex, progress);
}

} // namespace quenlith
