/*
 * Turns phonetic codes into the words a screen reader speaks, and builds the symbols key as a
 * named list. symbolName asks featuresOfCode for a code's kind. It builds consonant names from
 * voicing, place and manner, and vowel names from the vowel chart. Mark names come from the
 * symbols key chart, with a local table as fallback. readBySymbolNames and symbolsKeyList join
 * these names with commas.
 */
#include "phonetic/symbol_names.h"

#include "phonetic/features.h"
#include "phonetic/ipa_map.h"
#include "phonetic/symbols_key_chart.h"
#include "phonetic/vowel_features.h"

#include <cctype>

namespace quenlith {

namespace {

// Place and manner names are lowered so they run on inside the phrase. The cast to unsigned char
// keeps bytes above 0x7F from reaching tolower as negative values.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Both switches cover every enumerator, and None gives an empty word. The trailing return only
// serves values outside the enum.
std::string_view heightName(VowelHeight height) {
    switch (height) {
    case VowelHeight::None:
        return "";
    case VowelHeight::Close:
        return "close";
    case VowelHeight::NearClose:
        return "near-close";
    case VowelHeight::CloseMid:
        return "close-mid";
    case VowelHeight::Mid:
        return "mid";
    case VowelHeight::OpenMid:
        return "open-mid";
    case VowelHeight::NearOpen:
        return "near-open";
    case VowelHeight::Open:
        return "open";
    }
    return "";
}

std::string_view backnessName(VowelBackness backness) {
    switch (backness) {
    case VowelBackness::None:
        return "";
    case VowelBackness::Front:
        return "front";
    case VowelBackness::Central:
        return "central";
    case VowelBackness::Back:
        return "back";
    }
    return "";
}

// Diacritics and marks that the chart does not name.
std::string_view markName(unsigned char code) {
    // This is the fallback for marks the chart does not list: 0xDB and 0x90 both read as stressed.
    // An unlisted code gives empty, which readBySymbolNames turns into unknown symbol.
    switch (code) {
    case 0xD5:
        return "rhotic";
    case 0xDC:
        return "trilled";
    case 0xDB:
    case 0x90:
        return "stressed";
    case 0x83:
        return "tie bar";
    default:
        return "";
    }
}

// Only chart diacritics of exactly one code match. Rows 23 to 25, whose diacritic codes are empty,
// are never taken. A chart name wins over markName.
std::string diacriticName(unsigned char code) {
    for (const SymbolsKeyRow& row : symbolsKeyChart())
        if (row.diacritic.codes.size() == 1 &&
            static_cast<unsigned char>(row.diacritic.codes[0]) == code)
            return row.name;
    return std::string(markName(code));
}

} // namespace

std::string symbolName(unsigned char code) {
    const CodeFeatures features = featuresOfCode(code);
    switch (features.kind) {
    case CodeKind::Consonant: {
        // Any voicing other than Voiced is read as voiceless.
        std::string name = features.voicing == Voicing::Voiced ? "voiced " : "voiceless ";
        name += lowered(placeName(features.place));
        name += ' ';
        name += lowered(mannerName(features.manner));
        return name;
    }
    case CodeKind::Vowel: {
        const VowelFeatures vowel = vowelFeaturesOfCode(code);
        // 0xD4 sits at mid central unrounded like 0xAB, so only this prefix tells them apart: 0xD4
        // gives rhotic mid central unrounded vowel.
        std::string name = code == 0xD4 ? "rhotic " : "";
        name += heightName(vowel.height);
        name += ' ';
        name += backnessName(vowel.backness);
        name += vowel.rounded ? " rounded vowel" : " unrounded vowel";
        return name;
    }
    case CodeKind::Diacritic:
    case CodeKind::Juncture:
    case CodeKind::Omission:
    case CodeKind::TieBar:
        return diacriticName(code);
    case CodeKind::Other:
        break;
    }
    // The Other kind, and any kind outside the switch, give an empty name.
    return {};
}

std::string readBySymbolNames(std::string_view codes) {
    std::string out;
    for (const char c : codes) {
        const auto code = static_cast<unsigned char>(c);
        const char16_t shown = ipaForCode(code);
        std::string said;
        // A code shown as a plain ASCII letter is spoken as that letter. A non-ASCII glyph or
        // ASCII punctuation is spoken by name.
        if (shown < 0x80 && std::isalpha(static_cast<unsigned char>(shown)))
            said.assign(1, static_cast<char>(shown));
        else
            said = symbolName(code);
        // A code with no name still gets its own comma slot, so the spoken items match the codes
        // one to one.
        if (said.empty()) said = "unknown symbol";
        if (!out.empty()) out += ", ";
        out += said;
    }
    return out;
}

std::vector<SymbolsListEntry> symbolsKeyList() {
    // A key's codes named symbol by symbol: "ɑ͡ɪ" is "open back unrounded vowel, tie bar,
    // near-close front unrounded vowel".
    auto named = [](const KeyPair& pair) {
        std::string name;
        for (const char c : pair.codes) {
            if (!name.empty()) name += ", ";
            name += symbolName(static_cast<unsigned char>(c));
        }
        return SymbolsListEntry{keyLabel(pair.key), pair.codes, name};
    };
    std::vector<SymbolsListEntry> list;
    for (const SymbolsKeyRow& row : symbolsKeyChart()) {
        list.push_back(named(row.segment));
        // Rows 1 to 22 add their diacritic under the chart's name, flagged for display on a sample
        // letter. Rows 23 to 25 have no diacritic, so their extra pairs are named code by code
        // instead.
        if (row.extra.empty())
            list.push_back({keyLabel(row.diacritic.key), row.diacritic.codes, row.name, true});
        for (const KeyPair& pair : row.extra)
            list.push_back(named(pair));
    }
    return list;
}

} // namespace quenlith
