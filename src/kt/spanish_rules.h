#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// The target of a Spanish gloss by letter-to-sound rules, in dictionary notation mixed with
// the installation's Spanish symbols (rows 1..14, already converted).
std::string spanishTarget(std::string_view gloss, const std::array<std::string, 15>& symbols);

// A Spanish plural and the singular it is made from: -s after a vowel (casas, cafés, and the
// loanwords' hockeys), -es after a consonant or y (meses, reyes), with z written c before it
// (luces: luz).
struct SpanishPlural {
    std::string stem;
    bool es = false; // -es rather than -s
};
// The singulars the lower-cased `word` may be the plural of, in the order they are to be tried.
// Singulars under three letters are left out, as are words that are no plural.
std::vector<SpanishPlural> spanishPluralStems(std::string_view word);
// The plural's target from its singular's target (dictionary notation): /s/ is the installation's
// symbol for a word-final s (row 5); a final glide y becomes the consonant before -es (rey: reyes).
std::string spanishPluralTarget(std::string_view stemTarget, const SpanishPlural& plural,
                                const std::array<std::string, 15>& symbols);

} // namespace quenlith
