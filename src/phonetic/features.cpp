#include "phonetic/features.h"

#include <array>

namespace quenlith {

namespace {

struct FeatureRow {
    unsigned char code;
    CodeFeatures features;
};

constexpr CodeFeatures consonant(Place place, Manner manner, Voicing voicing) {
    return {CodeKind::Consonant, place, manner, voicing};
}
constexpr CodeFeatures of(CodeKind kind) {
    return {kind, Place::None, Manner::None, Voicing::None};
}

using P = Place;
using M = Manner;
constexpr Voicing kVl = Voicing::Voiceless;
constexpr Voicing kVd = Voicing::Voiced;

// The plain letter r stands for the English rhotic approximant, as clinicians write it; the
// trill is r with the macron (0x72 0xDC), which the analysis reads from the segment.
constexpr FeatureRow kRows[] = {
    // plosives
    {0x70, consonant(P::Bilabial, M::Plosive, kVl)}, // p
    {0x62, consonant(P::Bilabial, M::Plosive, kVd)}, // b
    {0x74, consonant(P::Alveolar, M::Plosive, kVl)}, // t
    {0x64, consonant(P::Alveolar, M::Plosive, kVd)}, // d
    {0x63, consonant(P::Palatal, M::Plosive, kVl)},  // c
    {0x6B, consonant(P::Velar, M::Plosive, kVl)},    // k
    {0x67, consonant(P::Velar, M::Plosive, kVd)},    // ɡ
    {0x71, consonant(P::Uvular, M::Plosive, kVl)},   // q
    {0x2F, consonant(P::Glottal, M::Plosive, kVl)},  // ʔ
    // nasals
    {0x6D, consonant(P::Bilabial, M::Nasal, kVd)}, // m
    {0x6E, consonant(P::Alveolar, M::Nasal, kVd)}, // n
    {0xF8, consonant(P::Palatal, M::Nasal, kVd)},  // ɲ
    {0x4E, consonant(P::Velar, M::Nasal, kVd)},    // ŋ
    // trill and flap
    {0x7B, consonant(P::Uvular, M::Trill, kVd)},  // ʀ
    {0x52, consonant(P::Alveolar, M::Flap, kVd)}, // ɾ
    // fricatives
    {0xB8, consonant(P::Bilabial, M::Fricative, kVl)},        // ɸ
    {0x42, consonant(P::Bilabial, M::Fricative, kVd)},        // β
    {0x66, consonant(P::Labiodental, M::Fricative, kVl)},     // f
    {0x76, consonant(P::Labiodental, M::Fricative, kVd)},     // v
    {0x54, consonant(P::Dental, M::Fricative, kVl)},          // θ
    {0x44, consonant(P::Dental, M::Fricative, kVd)},          // ð
    {0x73, consonant(P::Alveolar, M::Fricative, kVl)},        // s
    {0x7A, consonant(P::Alveolar, M::Fricative, kVd)},        // z
    {0x53, consonant(P::Postalveolar, M::Fricative, kVl)},    // ʃ
    {0x5A, consonant(P::Postalveolar, M::Fricative, kVd)},    // ʒ
    {0x78, consonant(P::Velar, M::Fricative, kVl)},           // x
    {0xC4, consonant(P::Velar, M::Fricative, kVd)},           // ɣ
    {0x68, consonant(P::Glottal, M::Fricative, kVl)},         // h
    {0x4C, consonant(P::Alveolar, M::LateralFricative, kVd)}, // ɮ
    // approximants
    {0x56, consonant(P::Labiodental, M::Approximant, kVd)},     // ʋ
    {0x72, consonant(P::Alveolar, M::Approximant, kVd)},        // r
    {0x6A, consonant(P::Palatal, M::Approximant, kVd)},         // j
    {0x77, consonant(P::LabialVelar, M::Approximant, kVd)},     // w
    {0x6C, consonant(P::Alveolar, M::LateralApproximant, kVd)}, // l
    // vowels, rhotic ones included
    {0x69, of(CodeKind::Vowel)}, // i
    {0x79, of(CodeKind::Vowel)}, // y
    {0x49, of(CodeKind::Vowel)}, // ɪ
    {0x65, of(CodeKind::Vowel)}, // e
    {0x45, of(CodeKind::Vowel)}, // ɛ
    {0x51, of(CodeKind::Vowel)}, // æ
    {0x61, of(CodeKind::Vowel)}, // a
    {0xE0, of(CodeKind::Vowel)}, // à, an a with a grave accent in the keyboard's inventory
    {0x41, of(CodeKind::Vowel)}, // ɑ
    {0x81, of(CodeKind::Vowel)}, // ɒ
    {0x8D, of(CodeKind::Vowel)}, // ɔ
    {0x6F, of(CodeKind::Vowel)}, // o
    {0x55, of(CodeKind::Vowel)}, // ʊ
    {0x75, of(CodeKind::Vowel)}, // u
    {0xC3, of(CodeKind::Vowel)}, // ʌ
    {0xAB, of(CodeKind::Vowel)}, // ə
    {0xD4, of(CodeKind::Vowel)}, // ɚ
    {0xCE, of(CodeKind::Vowel)}, // ɜ
    // diacritics; the rhotic hook and the trill macron modify the segment before them
    {0xD5, of(CodeKind::Diacritic)},
    {0xDC, of(CodeKind::Diacritic)},
    {0x48, of(CodeKind::Diacritic)},
    {0xAA, of(CodeKind::Diacritic)},
    {0x25, of(CodeKind::Diacritic)},
    {0x35, of(CodeKind::Diacritic)},
    {0x28, of(CodeKind::Diacritic)},
    {0xA5, of(CodeKind::Diacritic)},
    {0x7E, of(CodeKind::Diacritic)},
    {0x2B, of(CodeKind::Diacritic)},
    {0x39, of(CodeKind::Diacritic)},
    {0xF9, of(CodeKind::Diacritic)},
    {0x2D, of(CodeKind::Diacritic)},
    {0x29, of(CodeKind::Diacritic)},
    {0xA6, of(CodeKind::Diacritic)},
    {0x57, of(CodeKind::Diacritic)},
    {0xDA, of(CodeKind::Diacritic)},
    {0x97, of(CodeKind::Diacritic)},
    {0x7C, of(CodeKind::Diacritic)},
    {0xD1, of(CodeKind::Diacritic)},
    {0xA4, of(CodeKind::Diacritic)},
    {0x23, of(CodeKind::Diacritic)},
    {0xDB, of(CodeKind::Diacritic)},
    {0x90, of(CodeKind::Diacritic)},
    // joiners and markers
    {0x83, of(CodeKind::TieBar)},
    {0x20, of(CodeKind::Juncture)},
    {0x4F, of(CodeKind::Omission)},
};

constexpr std::array<CodeFeatures, 256> makeTable() {
    std::array<CodeFeatures, 256> table{};
    for (const FeatureRow& row : kRows)
        table[row.code] = row.features;
    return table;
}

constexpr std::array<CodeFeatures, 256> kTable = makeTable();

} // namespace

CodeFeatures featuresOfCode(unsigned char code) {
    return kTable[code];
}

std::string_view placeName(Place place) {
    switch (place) {
    case Place::None:
        return "";
    case Place::Bilabial:
        return "Bilabial";
    case Place::Labiodental:
        return "Labiodental";
    case Place::Dental:
        return "Dental";
    case Place::Alveolar:
        return "Alveolar";
    case Place::Postalveolar:
        return "Postalveolar";
    case Place::Palatal:
        return "Palatal";
    case Place::Velar:
        return "Velar";
    case Place::LabialVelar:
        return "Labial-velar";
    case Place::Uvular:
        return "Uvular";
    case Place::Glottal:
        return "Glottal";
    }
    return "";
}

std::string_view mannerName(Manner manner) {
    switch (manner) {
    case Manner::None:
        return "";
    case Manner::Plosive:
        return "Plosive";
    case Manner::Nasal:
        return "Nasal";
    case Manner::Trill:
        return "Trill";
    case Manner::Flap:
        return "Tap or flap";
    case Manner::Fricative:
        return "Fricative";
    case Manner::LateralFricative:
        return "Lateral fricative";
    case Manner::Affricate:
        return "Affricate";
    case Manner::Approximant:
        return "Approximant";
    case Manner::LateralApproximant:
        return "Lateral approximant";
    }
    return "";
}

bool isProsodicMark(unsigned char code) {
    return code == 0xDB || code == 0x90 || code == 0x97;
}

} // namespace quenlith
