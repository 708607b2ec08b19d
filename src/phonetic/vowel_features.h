#pragma once

namespace quenlith {

// Rows of the vowel chart, top to bottom.
enum class VowelHeight { None, Close, NearClose, CloseMid, Mid, OpenMid, NearOpen, Open };
// Columns of the vowel chart, left to right.
enum class VowelBackness { None, Front, Central, Back };

struct VowelFeatures {
    VowelHeight height = VowelHeight::None;
    VowelBackness backness = VowelBackness::None;
    bool rounded = false;

    bool operator==(const VowelFeatures&) const = default;
};

// The place of a vowel code on the vowel chart; height None for a code that is not a vowel.
// Rhotic vowels sit where their plain vowel does.
VowelFeatures vowelFeaturesOfCode(unsigned char code);

} // namespace quenlith
