#include "phonetic/notation.h"

#include <array>
#include <span>

namespace quenlith {

namespace {

// One row of a conversion table. An empty output means the code has no row and is copied.
struct Row {
    unsigned char code;
    std::string_view out;
};

constexpr std::string_view kNoRow{};

// Dictionary notation into font codes. The ASCII rows give what the same key of the phonetic
// keyboard enters; the upper-half rows are the dictionaries' own symbols.
constexpr Row kDictionaryRows[] = {
    {0x21, "\x97"},     // !  uncertain
    {0x23, "\x7E"},     // #  frictionalized
    {0x24, "\x25"},     // $  denasalized
    {0x26, "\x23"},     // &  weakened
    {0x27, "\xA6"},     // '  palatalized
    {0x28, "\x57"},     // (  rounded
    {0x29, "\xD1"},     // )  unrounded
    {0x2A, "\x2D"},     // *  nasal emission
    {0x2B, "\x20"},     // +  juncture
    {0x2D, "\x28"},     // -  derhotacized
    {0x2E, "\xA5"},     // .  devoiced
    {0x33, "\xCE\xD5"}, // 3  hooked reversed open e
    {0x3A, "\xF9"},     // :  lengthened
    {0x3C, "\x2B"},     // <  fronted
    {0x3D, "\xDA"},     // =  unaspirated
    {0x3E, "\xAA"},     // >  backed
    {0x3F, "\x2F"},     // ?  glottal stop
    {0x40, "\x81"},     // @  turned script a
    {0x5E, "\x35"},     // ^  dentalized
    {0x5F, "\x39"},     // _  lateralized
    {0x60, "\x48"},     // `  aspirated
    {0x7D, "\xCE"},     // }  reversed open e
    {0x7E, "\x29"},     // ~  nasalized
    {0x84, "\x41"},     // script a
    {0x91, "\x51"},     // ash
    {0x93, "\x8D"},     // open o
    {0x9F, "\x53"},     // esh
    {0xBF, "\x5A"},     // ezh
    {0xE0, "\xAB"},     // schwa
    {0xE1, "\x42"},     // beta
    {0xE2, "\x52"},     // flap
    {0xE3, "\x72\xDC"}, // trill
    {0xE5, "\xD4"},     // hooked schwa
    {0xE7, "\xC4"},     // gamma
    {0xE9, "\x54"},     // theta
    {0xEB, "\x44"},     // eth
    {0xED, "\x4F"},     // omission
    {0xEE, "\x45"},     // open e
    {0xEF, "\xC3"},     // turned v
    {0xF4, "\x53"},     // esh
    {0xFC, "\x4E"},     // eng
};
static_assert(std::size(kDictionaryRows) == 41);

// Word lists and older samples write Spanish accented vowels and ñ in their DOS form.
constexpr Row kDosVowelRows[] = {
    {0x82, "e\x90"}, {0xA0, "a\x90"}, {0xA1, "i\x90"},
    {0xA2, "o\x90"}, {0xA3, "u\x90"}, {0xA4, "\xF8"},
};

// Older samples also write phi as 0xE8 and the uvular R as R.
constexpr Row kOldSampleRows[] = {{0xE8, "\xB8"}, {0x52, "\x7B"}};

// Word lists keep 0xE3 as it is.
constexpr Row kWordListRows[] = {{0xE3, kNoRow}};

// Lexicon forms copy these bytes, and write the hooked schwa as 0xE7.
constexpr Row kLexiconRows[] = {
    {0xE1, kNoRow}, {0xE3, kNoRow}, {0xE5, kNoRow}, {0xED, kNoRow}, {0xE7, "\xD4"},
};

// Glosses are ordinary text: the same DOS bytes are the Windows-1252 letters there.
constexpr Row kDosGlossRows[] = {
    {0x82, "\xE9"}, {0xA0, "\xE1"}, {0xA1, "\xED"}, {0xA2, "\xF3"}, {0xA3, "\xFA"}, {0xA4, "\xF1"},
};

using CodeTable = std::array<std::string_view, 256>;

constexpr CodeTable withRows(CodeTable table, std::span<const Row> rows) {
    for (const Row& row : rows)
        table[row.code] = row.out;
    return table;
}

constexpr CodeTable kDictionaryTable = withRows(CodeTable{}, kDictionaryRows);
constexpr CodeTable kWordListTable =
    withRows(withRows(kDictionaryTable, kDosVowelRows), kWordListRows);
constexpr CodeTable kOldSampleTable =
    withRows(withRows(kDictionaryTable, kDosVowelRows), kOldSampleRows);
constexpr CodeTable kLexiconTable = withRows(kDictionaryTable, kLexiconRows);

// Two-code rules, looked for only where the first code has no row of its own.
struct Pair {
    char first;
    char second;
    std::string_view out;
};

// The diphthongs as the Y, W and backslash keys enter them.
constexpr Pair kTiedPairs[] = {
    {'a', 'I', "\x41\x83\x49"},
    {'a', 'U', "\x41\x83\x55"},
    {'o', 'I', "\x8D\x83\x49"},
};
// Without a US English dictionary only oI is recognised, and it stays untied.
constexpr Pair kUntiedPairs[] = {{'o', 'I', "\x8D\x49"}};

// After a voiceless sound, or at the start, a slash is the voicing mark; elsewhere it stays the
// code that shows the glottal stop. The test reads the output, so converted S and T count.
bool voicesSlashAfter(const std::string& out) {
    return out.empty() || std::string_view("ptkfsSTh").find(out.back()) != std::string_view::npos;
}

std::string convert(std::string_view text, const CodeTable& table, std::span<const Pair> pairs) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view row = table[static_cast<unsigned char>(c)];
        if (!row.empty()) {
            out += row;
            continue;
        }
        const Pair* pair = nullptr;
        if (i + 1 < text.size()) {
            for (const Pair& p : pairs) {
                if (p.first == c && p.second == text[i + 1]) {
                    pair = &p;
                    break;
                }
            }
        }
        if (pair) {
            out += pair->out;
            ++i;
        } else if (c == '/' && voicesSlashAfter(out)) {
            out += '\xA4';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string convertDictionaryNotation(std::string_view text, bool usaActive) {
    return convert(text, kDictionaryTable,
                   usaActive ? std::span<const Pair>(kTiedPairs)
                             : std::span<const Pair>(kUntiedPairs));
}

std::string convertOldSampleTarget(std::string_view text) {
    return convert(text, kOldSampleTable, kTiedPairs);
}

std::string convertDosGloss(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        for (const Row& row : kDosGlossRows) {
            if (static_cast<unsigned char>(c) == row.code) {
                c = row.out.front();
                break;
            }
        }
    }
    return out;
}

std::string convertWordListTarget(std::string_view text) {
    return convert(text, kWordListTable, kTiedPairs);
}

std::string convertLexiconForm(std::string_view text) {
    return convert(text, kLexiconTable, {});
}

} // namespace quenlith
