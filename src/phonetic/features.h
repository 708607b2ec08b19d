#pragma once

#include <string_view>

namespace quenlith {

// What a phonetic code is, for the analysis of a sample. Every code the phonetic keyboard
// can enter has a row; codes with no phonetic meaning are Other.
enum class CodeKind {
    Consonant,
    Vowel,     // rhotic vowels included; a tie bar makes diphthongs of two
    Diacritic, // belongs to the segment before it (stress and accent marks too)
    TieBar,    // joins the segments on both sides into one
    Juncture,  // the blank; separates nothing within a word
    Omission,  // ø: a target segment left out
    Other,
};

// Columns of the consonant chart, left to right.
enum class Place {
    None,
    Bilabial,
    Labiodental,
    Dental,
    Alveolar,
    Postalveolar,
    Palatal,
    Velar,
    LabialVelar,
    Uvular,
    Glottal,
};

// Rows of the consonant chart, top to bottom.
enum class Manner {
    None,
    Plosive,
    Nasal,
    Trill,
    Flap,
    Fricative,
    LateralFricative,
    Affricate,
    Approximant,
    LateralApproximant,
};

enum class Voicing { None, Voiceless, Voiced };

struct CodeFeatures {
    CodeKind kind = CodeKind::Other;
    Place place = Place::None;
    Manner manner = Manner::None;
    Voicing voicing = Voicing::None;
};

CodeFeatures featuresOfCode(unsigned char code);

inline constexpr int kPlaceCount = static_cast<int>(Place::Glottal) + 1;
inline constexpr int kMannerCount = static_cast<int>(Manner::LateralApproximant) + 1;

// Names as the chart and the reports show them ("Bilabial", "Lateral approximant").
std::string_view placeName(Place place);
std::string_view mannerName(Manner manner);

// Diacritics that mark the syllable or the transcriber's doubt rather than the sound: they
// stay with their segment but do not make it differ from the same segment without them.
bool isProsodicMark(unsigned char code);

} // namespace quenlith
