// The codes the phonetic fields can hold: those the phonetic keyboard's layout shows, and
// those only its key map enters. Shipped data is checked against it.
#pragma once

#include <bitset>
#include <iterator>

namespace quenlith::testing {

inline std::bitset<256> phoneticInventory() {
    static constexpr unsigned char layout[] = {
        0x20, 0x23, 0x25, 0x28, 0x29, 0x2B, 0x2D, 0x2F, 0x35, 0x39, 0x7C, 0x7E, 'A',  'B',
        'D',  'E',  'H',  'I',  'L',  'N',  'Q',  'R',  'S',  'T',  'U',  'V',  'W',  'Z',
        'a',  'b',  'd',  'e',  'f',  'g',  'h',  'i',  'j',  'k',  'l',  'm',  'n',  'o',
        'p',  'r',  's',  't',  'u',  'v',  'w',  'x',  'z',  0x81, 0x83, 0x8D, 0xA4, 0xA5,
        0xA6, 0xAA, 0xAB, 0xB8, 0xC3, 0xCE, 0xD1, 0xD4, 0xD5, 0xDA, 0xE0, 0xF9,
    };
    static_assert(std::size(layout) == 68);
    // Key 0 gives 0x4F (omission), 8 gives 0x7B (uvular R), ! gives 0x97 (uncertain),
    // L gives 0xC4 (gamma), y gives r with 0xDC (trill mark), M gives 0xF8 (palatal nasal);
    // 0xDB (the stress mark after a vowel) is let through unchanged, like 0xDC.
    static constexpr unsigned char keyMapOnly[] = {0x4F, 0x7B, 0x97, 0xC4, 0xDB, 0xDC, 0xF8};
    std::bitset<256> codes;
    for (unsigned char c : layout)
        codes.set(c);
    for (unsigned char c : keyMapOnly)
        codes.set(c);
    return codes;
}

} // namespace quenlith::testing
