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
        // An unaccented i beside a vowel is the glide j (Latin American [ˈʝelo], [kanˈsjon]).
        {"hielo", "jelo"},
        {"canci\xF3n", "kan{1}jo\xDB{14}"},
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
         "andu\xDB"}, // d after n is a stop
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
        {"rey", "{6}ej"}, // a glide after the vowel
        {"yo", "jo"},
        // Others: ll, z, n before b v p, b v inside, final n, h silent.
        {"calle", "ka{3}e"},
        {"zapato", "{4}apato"},
        {"invierno", "imbje{7}no"},
        {"h", ""},
        {"", ""},
    });
}

// Ordinary words, as Latin American Spanish says them (espeak-ng es-419 agrees on each but
// caldo, where it has ð after l).
TEST(SpanishRules, UnaccentedIAndUBesideAVowelAreGlides) {
    expectTargets({
        // Before a vowel, accented or not.
        {"bien", "{9}je{14}"},
        {"cielo", "{1}jelo"},
        {"lluvia", "{3}u\xE1ja"},
        {"piano", "pjano"},
        {"tambi\xE9n", "tambje\xDB{14}"},
        {"cu\xE1l", "kwa\xDBl"},
        // After a, e or o.
        {"aire", "aj{7}e"},
        {"auto", "awto"},
        {"reina", "{6}ejna"},
        {"deuda", "{11}ew{10}a"},
        {"hoy", "oj"},
        // Of two, the first is the glide: the i of viuda and ciudad, the u of cuidado.
        {"viuda", "{9}ju{10}a"},
        {"ciudad", "{1}ju{10}ad"},
        {"cuidado", "kwi{10}a{10}o"},
        // A written accent keeps the vowel: hiatus.
        {"d\355a", "{11}i\333a"}, // octal: a hex escape would take the a
        {"pa\xEDs", "pai\xDB{5}"},
        {"ba\xFAl", "{9}au\xDBl"},
        // Beside no vowel, i and u stay vowels.
        {"isla", "i{5}la"},
        {"luna", "luna"},
    });
}

TEST(SpanishRules, BDAndGAreStopsAfterAPauseOrANasalFricativesElsewhere) {
    expectTargets({
        // Stops: first in the word, after m or n, d also after l.
        {"boca", "{9}oka"},
        {"anda", "anda"},
        {"mundo", "mundo"},
        {"lindos", "lindo{5}"},
        {"cambia", "kambja"},
        {"hombre", "omb{7}e"},
        {"envase", "embase"},
        {"conde", "konde"},
        {"caldo", "kaldo"},
        {"tengo", "te\xFCgo"},
        // Fricatives everywhere else, after l and r included.
        {"cabo", "ka\xE1o"},
        {"nube", "nu\341e"},
        {"lado", "la{10}o"},
        {"verde", "{9}e{7}{10}e"},
        {"algo", "al\xE7o"},
        {"\xE1rbol", "a\xDB{7}\xE1ol"},
        {"abuelo", "a\xE1welo"},
        // The g of gue and gui too: a stop first in the word, a fricative after a vowel or l.
        {"guerra", "ge{8}a"},
        {"seguir", "se\xE7i{7}"},
        {"hoguera", "o\347e{7}a"},
        {"amiguito", "ami\xE7ito"},
        {"galguita", "{13}al\xE7ita"},
    });
}

TEST(SpanishRules, PluralsAndTheirSingulars) {
    struct PluralCase {
        const char* word;
        std::vector<SpanishPlural> stems;
    };
    const std::vector<PluralCase> cases = {
        {"casas", {{"casa", false}}},
        {"caf\xE9s", {{"caf\xE9", false}}},
        {"hombres", {{"hombre", false}, {"hombr", true}}},
        {"meses", {{"mese", false}, {"mes", true}}},
        {"reyes", {{"reye", false}, {"rey", true}}},
        {"luces", {{"luce", false}, {"luz", true}}},
        {"hockeys", {{"hockey", false}}},
        {"ys", {}},
        {"papel", {}},
        {"tos", {}}, // to: under three letters
        {"s", {}},
        {"", {}},
    };
    for (const PluralCase& c : cases) {
        const std::vector<SpanishPlural> stems = spanishPluralStems(c.word);
        ASSERT_EQ(stems.size(), c.stems.size()) << c.word;
        for (std::size_t i = 0; i < stems.size(); ++i) {
            EXPECT_EQ(stems[i].stem, c.stems[i].stem) << c.word;
            EXPECT_EQ(stems[i].es, c.stems[i].es) << c.word;
        }
    }

    const auto symbols = markedSymbols();
    EXPECT_EQ(spanishPluralTarget("kasa", {"casa", false}, symbols), "kasa{5}");
    EXPECT_EQ(spanishPluralTarget("me{5}", {"mes", true}, symbols), "me{5}e{5}");
    EXPECT_EQ(spanishPluralTarget("{6}ej", {"rey", true}, symbols), "{6}eje{5}");
    EXPECT_EQ(spanishPluralTarget("{6}ei", {"rey", true}, symbols), "{6}eje{5}");
    EXPECT_EQ(spanishPluralTarget("lu{4}", {"luz", true}, symbols), "lu{4}e{5}");
    EXPECT_EQ(spanishPluralTarget("xokej", {"hockey", false}, symbols), "xokej{5}");
}

TEST(SpanishRules, MissingInstallationSymbolsAddNothing) {
    const std::array<std::string, 15> none{};
    EXPECT_EQ(spanishTarget("gato", none), "ato");
    EXPECT_EQ(spanishTarget("perro", none), "peo");
}

} // namespace
} // namespace quenlith
