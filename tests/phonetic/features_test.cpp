/*
 * Checks featuresOfCode against every code the keyboard can produce. typableCodes runs each
 * non-editing key through phoneticCodesFor for both fields and both dictionaries and gathers every
 * code returned. Each such code must have a kind other than Other. Consonants must carry a place,
 * a manner, a voicing and printable names, while other kinds carry no place and no manner. A
 * second table pins the exact features of the codes that the error patterns read.
 */
#include "phonetic/features.h"
#include "phonetic/keyboard.h"

#include <gtest/gtest.h>
#include <set>

namespace quenlith {
namespace {

// Every code either field can receive from any key, with either dictionary.
std::set<unsigned char> typableCodes() {
    std::set<unsigned char> codes;
    for (int key = 0; key < 256; ++key) {
        if (isFieldEditingKey(static_cast<unsigned char>(key))) continue;
        // A key may give no codes (an empty optional) or several. The set keeps each code once,
        // however many keys, fields or dictionaries produce it.
        for (const bool transcription : {false, true})
            for (const bool spanish : {false, true})
                if (const auto typed =
                        phoneticCodesFor(static_cast<unsigned char>(key), transcription, spanish))
                    for (const char code : *typed)
                        codes.insert(static_cast<unsigned char>(code));
    }
    return codes;
}

TEST(CodeFeatures, EveryTypableCodeHasAClassAndEveryConsonantItsFeatures) {
    const auto codes = typableCodes();
    // A near-empty set would let every check below pass without testing anything, so the count of
    // gathered codes has a lower bound.
    ASSERT_GT(codes.size(), 60u);
    for (const unsigned char code : codes) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int(code));
        const CodeFeatures f = featuresOfCode(code);
        EXPECT_NE(f.kind, CodeKind::Other);
        if (f.kind == CodeKind::Consonant) {
            EXPECT_NE(f.place, Place::None);
            EXPECT_NE(f.manner, Manner::None);
            EXPECT_NE(f.voicing, Voicing::None);
            EXPECT_FALSE(placeName(f.place).empty());
            EXPECT_FALSE(mannerName(f.manner).empty());
        } else {
            // Voicing is not checked for non-consonants here. The second test pins it to None for
            // the kinds it lists.
            EXPECT_EQ(f.place, Place::None);
            EXPECT_EQ(f.manner, Manner::None);
        }
    }
}

// The features the error patterns depend on: a wrong row here silently changes a clinical
// finding (fronting, stopping, gliding, devoicing).
TEST(CodeFeatures, SoundsThatTheErrorPatternsTurnOn) {
    struct Case {
        unsigned char code;
        CodeKind kind;
        Place place;
        Manner manner;
        Voicing voicing;
    };
    // The consonant rows cover velar against alveolar, plosive against fricative and approximant,
    // and voiced against voiceless pairs. The '1' row pins the fallback: kind Other with every
    // feature None.
    const Case cases[] = {
        {'k', CodeKind::Consonant, Place::Velar, Manner::Plosive, Voicing::Voiceless},
        {'g', CodeKind::Consonant, Place::Velar, Manner::Plosive, Voicing::Voiced},
        {'N', CodeKind::Consonant, Place::Velar, Manner::Nasal, Voicing::Voiced},
        {'t', CodeKind::Consonant, Place::Alveolar, Manner::Plosive, Voicing::Voiceless},
        {'S', CodeKind::Consonant, Place::Postalveolar, Manner::Fricative, Voicing::Voiceless},
        {'Z', CodeKind::Consonant, Place::Postalveolar, Manner::Fricative, Voicing::Voiced},
        {'T', CodeKind::Consonant, Place::Dental, Manner::Fricative, Voicing::Voiceless},
        {'z', CodeKind::Consonant, Place::Alveolar, Manner::Fricative, Voicing::Voiced},
        {'l', CodeKind::Consonant, Place::Alveolar, Manner::LateralApproximant, Voicing::Voiced},
        {'r', CodeKind::Consonant, Place::Alveolar, Manner::Approximant, Voicing::Voiced},
        {'w', CodeKind::Consonant, Place::LabialVelar, Manner::Approximant, Voicing::Voiced},
        {'j', CodeKind::Consonant, Place::Palatal, Manner::Approximant, Voicing::Voiced},
        {'V', CodeKind::Consonant, Place::Labiodental, Manner::Approximant, Voicing::Voiced},
        {0xD4, CodeKind::Vowel, Place::None, Manner::None, Voicing::None},     // ɚ
        {0xCE, CodeKind::Vowel, Place::None, Manner::None, Voicing::None},     // ɜ
        {0xD5, CodeKind::Diacritic, Place::None, Manner::None, Voicing::None}, // rhotic hook
        {0xDB, CodeKind::Diacritic, Place::None, Manner::None, Voicing::None}, // stress
        {0x83, CodeKind::TieBar, Place::None, Manner::None, Voicing::None},
        {0x4F, CodeKind::Omission, Place::None, Manner::None, Voicing::None},
        {0x20, CodeKind::Juncture, Place::None, Manner::None, Voicing::None},
        {'1', CodeKind::Other, Place::None, Manner::None, Voicing::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int(c.code));
        const CodeFeatures f = featuresOfCode(c.code);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.place, c.place);
        EXPECT_EQ(f.manner, c.manner);
        EXPECT_EQ(f.voicing, c.voicing);
    }
}

} // namespace
} // namespace quenlith
