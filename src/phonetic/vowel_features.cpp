#include "phonetic/vowel_features.h"

namespace quenlith {

namespace {

using H = VowelHeight;
using B = VowelBackness;

struct VowelRow {
    unsigned char code;
    VowelFeatures features;
};

// Every vowel the phonetic keyboard enters. ɪ and ʊ are written front and back, as English
// clinicians place them.
constexpr VowelRow kVowels[] = {
    {0x69, {H::Close, B::Front, false}},     // i
    {0x79, {H::Close, B::Front, true}},      // y
    {0x49, {H::NearClose, B::Front, false}}, // ɪ
    {0x65, {H::CloseMid, B::Front, false}},  // e
    {0x45, {H::OpenMid, B::Front, false}},   // ɛ
    {0x51, {H::NearOpen, B::Front, false}},  // æ
    {0x61, {H::Open, B::Front, false}},      // a
    {0xE0, {H::Open, B::Front, false}},      // à
    {0x41, {H::Open, B::Back, false}},       // ɑ
    {0x81, {H::Open, B::Back, true}},        // ɒ
    {0x8D, {H::OpenMid, B::Back, true}},     // ɔ
    {0x6F, {H::CloseMid, B::Back, true}},    // o
    {0x55, {H::NearClose, B::Back, true}},   // ʊ
    {0x75, {H::Close, B::Back, true}},       // u
    {0xC3, {H::OpenMid, B::Back, false}},    // ʌ
    {0xAB, {H::Mid, B::Central, false}},     // ə
    {0xD4, {H::Mid, B::Central, false}},     // ɚ
    {0xCE, {H::OpenMid, B::Central, false}}, // ɜ
};

} // namespace

VowelFeatures vowelFeaturesOfCode(unsigned char code) {
    for (const VowelRow& row : kVowels)
        if (row.code == code) return row.features;
    return {};
}

} // namespace quenlith
