/*
 * Holds the symbols key chart of the phonetic keyboard, built once from three fixed tables: 25
 * segment pairs, 22 named diacritics and three rows of extra segment pairs. Row i takes segment i,
 * plus either diacritic i (i below 22) or extras entry i minus 22, so the table sizes must match
 * kSymbolsKeyRows and kDiacriticRows. The label and sample helpers format single cells for
 * display.
 */
#include "phonetic/symbols_key_chart.h"

namespace quenlith {

namespace {

std::vector<SymbolsKeyRow> buildChart() {
    const KeyPair segments[kSymbolsKeyRows] = {
        {'q', "\xC3"},     {'c', "\xAB"},         {'A', "\x51"},         {'E', "\x45"},
        {'U', "\x55"},     {'I', "\x49"},         {'O', "\x8D"},         {'a', "\x41"},
        {';', "\x61"},     {'R', "\xD4"},         {'@', "\x81"},         {'}', "\xCE"},
        {'3', "\xCE\xD5"}, {'Y', "\x41\x83\x49"}, {'W', "\x41\x83\x55"}, {'\\', "\x8D\x83\x49"},
        {'?', "\x2F"},     {'P', "\x52"},         {'F', "\x54"},         {'S', "\x53"},
        {'D', "\x44"},     {'Z', "\x5A"},         {'N', "\x4E"},         {'C', "\x74\x53"},
        {'J', "\x64\x5A"},
    };
    struct Diacritic {
        KeyPair pair;
        const char* name;
    };
    const Diacritic diacritics[kDiacriticRows] = {
        {{'`', "\x48"}, "aspirated"},      {{'>', "\xAA"}, "backed"},
        {{'$', "\x25"}, "denasalized"},    {{'^', "\x35"}, "dentalized"},
        {{'-', "\x28"}, "derhotacized"},   {{'.', "\xA5"}, "devoiced"},
        {{'#', "\x7E"}, "frictionalized"}, {{'<', "\x2B"}, "fronted"},
        {{' ', " "}, "juncture"},          {{'_', "\x39"}, "lateralized"},
        {{':', "\xF9"}, "lengthened"},     {{'*', "\x2D"}, "nasal emission"},
        {{'~', "\x29"}, "nasalized"},      {{'\'', "\xA6"}, "palatalized"},
        {{'(', "\x57"}, "rounded"},        {{'=', "\xDA"}, "unaspirated"},
        {{'!', "\x97"}, "uncertain"},      {{'|', "\x7C"}, "unreleased"},
        {{')', "\xD1"}, "unrounded"},      {{'/', "\xA4"}, "voiced"},
        {{'&', "\x23"}, "weakened"},       {{'0', "\x4F"}, "omission"},
    };
    // Indexed by row minus kDiacriticRows: row 23 gets B and K, row 24 M and y, and row 25 L and
    // 8.
    const std::vector<KeyPair> extras[kSymbolsKeyRows - kDiacriticRows] = {
        {{'B', "\x42"}, {'K', "\xB8"}},
        {{'M', "\xF8"}, {'y', "\x72\xDC"}},
        {{'L', "\xC4"}, {'8', "\x7B"}},
    };

    std::vector<SymbolsKeyRow> chart;
    for (int i = 0; i < kSymbolsKeyRows; ++i) {
        SymbolsKeyRow row;
        row.segment = segments[i];
        if (i < kDiacriticRows) {
            row.diacritic = diacritics[i].pair;
            row.name = diacritics[i].name;
        } else {
            row.extra = extras[i - kDiacriticRows];
        }
        chart.push_back(std::move(row));
    }
    return chart;
}

} // namespace

const std::vector<SymbolsKeyRow>& symbolsKeyChart() {
    // Built on the first call and then returned by reference, so every caller shares one chart
    // without rebuilding it.
    static const std::vector<SymbolsKeyRow> chart = buildChart();
    return chart;
}

std::string keyLabel(char key) {
    return key == ' ' ? std::string("space") : std::string(1, key);
}

std::string diacriticSample(const std::string& codes) {
    // The juncture is a space, so it is drawn between two sample letters. The omission 0x4F stands
    // alone. Any other code follows an x, so 0x48 gives x followed by 0x48.
    if (codes == " ") return "x x";
    if (codes == "\x4F") return codes;
    return "x" + codes;
}

} // namespace quenlith
