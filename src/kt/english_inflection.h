#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// The regular English inflections a lookup derives from a stem the dictionary holds.
enum class Inflection {
    Plural, // plural and possessive: -s, -es, -'s
    Progressive,
    Past,
    PluralPossessive, // the plural's own entry with an apostrophe: cats'
};

struct StemSpelling {
    std::string stem;
    Inflection inflection;
};

// The stems from which English spelling makes the lower-cased `word`, in the order they are
// to be tried: a stem in e before the stem without it (hoped: hope, then hop), the stem as
// written before one whose final consonant was doubled, a stem in y last (babies, cried). A
// plural possessive (cats') gives the plural itself, then the plural's stems. Stems under three
// letters are left out; a word that is no regular inflection gives none.
std::vector<StemSpelling> inflectionStems(std::string_view word);

// The ending's sound after a stem whose target (in dictionary notation) is `stemTarget`;
// `vowel` and `ing` are the catalogue row's linking vowel and progressive ending.
std::string inflectionEnding(Inflection inflection, std::string_view stemTarget,
                             std::string_view vowel, std::string_view ing);

} // namespace quenlith
