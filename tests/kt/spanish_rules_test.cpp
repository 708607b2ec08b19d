#include "kt/spanish_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenlith {
namespace {

// Each installation symbol k shows as {k}, so the expected targets name the row used.
std::array<std::string, 15> markedSymbols() {
    std::array<std::string, 15> symbols;
    for (int k = 1; k <= 14; ++k)
        symbols[static_cast<std::size_t>(k)] = "{" + std::to_string(k) + "}";
    return symbols;
}

struct Case {
    const char* gloss;
    const char* target;
};

void expectTargets(const std::vector<Case>& cases) {
    const auto symbols = markedSymbols();
    for (const auto& c : cases)
        EXPECT_EQ(spanishTarget(c.gloss, symbols), c.target) << c.gloss;
}

TEST(SpanishRules, WorkedWords) {
    expectTargets({
        {"gato", "{13}ato"},
        {"agua", "a\xE7wa"},
        {"perro", "pe{8}o"},
        {"banco", "{9}a\xFCko"},
        {"casa", "kasa"},
        {"hielo", "ielo"},
        {"canci\xF3n", "kan{1}io\xDB{14}"},
    });
}

TEST(SpanishRules, SpellingPatternsComeFirstInTheirOrder) {
    expectTargets({
        {"guerra", "ge{8}a"},
        {"guitarra", "gita{8}a"},
        {"chico", "t\x9Fiko"},
        {"queso", "keso"},
        {"leer", "leje{7}"},
        {"playa", "plaja"},
        {"ping\xFCino", "pi\xFCgwino"},
        {"banquete", "{9}a\xFCkete"}, // nqu, not qu after an n
        {"cuota", "kwota"},
        {"muy", "mwi"},
        {"huevo", "we\xE1o"},
    });
}

TEST(SpanishRules, LettersByPlaceInTheWord) {
    expectTargets({
        // g: S(2) before a front vowel anywhere, S(13) first, ç inside.
        {"gente", "{2}ente"},
        {"agente", "a{2}ente"},
        {"lago", "la\xE7o"},
        {"jugo", "{2}u\xE7o"},
        // Stressed vowels, as typed, become the plain vowel and 0xDB.
        {"l\xE1mpara", "la\xDBmpa{7}a"},
        // ñ is copied first, 0xF8 later.
        {"\xF1"
         "and\xFA",
         "\xF1"
         "an\xEBu\xDB"},
        {"ni\xF1o", "ni\xF8o"},
        // x is copied first, s later.
        {"xil\xF3"
         "fono",
         "xilo\xDB"
         "fono"},
        {"taxi", "tasi"},
        // s: copied first; S(5) at the end or before no vowel; plain before a vowel.
        {"sol", "sol"},
        {"mes", "me{5}"},
        {"isla", "i{5}la"},
        // é is no front vowel, so the c before it is k; a final c takes S(1).
        {"oc\xE9"
         "ano",
         "oke\xDB"
         "ano"},
        {"co\xF1"
         "ac",
         "ko\xF8"
         "a{1}"},
        // d: S(11) first, S(10) before a vowel, d at the end or before n or l, ë otherwise.
        {"dedo", "{11}e{10}o"},
        {"verdad", "{9}e{7}{10}ad"},
        {"admirar", "a\xEBmi{7}a{7}"},
        // r: S(6) first, S(8) doubled or after l, n, s, S(7) otherwise.
        {"rosa", "{6}osa"},
        {"honra", "on{8}a"},
        // y: i alone or at the end, j before a vowel.
        {"y", "i"},
        {"Y", "i"},
        {"rey", "{6}ei"},
        {"yo", "jo"},
        // Others: ll, z, n before b v p, b v inside, final n, h silent.
        {"calle", "ka{3}e"},
        {"zapato", "{4}apato"},
        {"invierno", "im\xE1ie{7}no"},
        {"h", ""},
        {"", ""},
    });
}

TEST(SpanishRules, MissingInstallationSymbolsAddNothing) {
    const std::array<std::string, 15> none{};
    EXPECT_EQ(spanishTarget("gato", none), "ato");
    EXPECT_EQ(spanishTarget("perro", none), "peo");
}

} // namespace
} // namespace quenlith
