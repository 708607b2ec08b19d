#include "kt/spanish_rules.h"

#include "core/cp1252.h"

namespace quenlith {

namespace {

struct SpellingRule {
    std::string_view pattern;
    std::string_view replacement;
};

// Spelling patterns tried first, in this order, each as three letters and then as two.
constexpr std::array<SpellingRule, 13> kSpellingRules{{
    {"gue", "ge"},
    {"gui", "gi"},
    {"ch", "t\x9F"},
    {"qu", "k"},
    {"ee", "eje"},
    {"ya", "ja"},
    {"ng", "\xFCg"},
    {"nqu", "\xFCk"},
    {"ua", "wa"},
    {"ue", "we"},
    {"ui", "wi"},
    {"uo", "wo"},
    {"uy", "wi"},
}};

constexpr std::string_view kVowels = "aieou\xA0\x82\xA1\xA2\xA3";
constexpr std::string_view kFront = "ie\xA1\x82";
constexpr std::string_view kStressed = "\xE1\xE9\xED\xF3\xFA";
constexpr std::string_view kPlain = "aeiou";

bool contains(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

// Vowel letters as a gloss is written: plain, with a written accent, or in the DOS form.
bool isVowelLetter(char c) {
    return c != '\0' && (contains(kVowels, c) || contains(kStressed, c));
}

// An i or u without a written accent beside another vowel is unstressed (a stressed one in
// hiatus is always written with its accent: día, baúl), so it is a glide: j or w. Before a
// vowel (bien, cielo, viuda) or after a, e or o (aire, auto, reina); after another i or u it
// is the syllable's vowel (the i of viuda is the glide, so the u is not).
bool isGlide(std::string_view w, std::size_t i) {
    if (w[i] != 'i' && w[i] != 'u') return false;
    if (i + 1 < w.size() && isVowelLetter(w[i + 1])) return true;
    return i > 0 && contains("aeo\xE1\xE9\xF3\xA0\x82\xA2", w[i - 1]);
}

// b, d and g are stops after a nasal (and d after l), as after a pause; fricatives elsewhere.
bool stopAfter(char prev, char c) {
    return prev == 'm' || prev == 'n' || (c == 'd' && prev == 'l');
}

} // namespace

std::string spanishTarget(std::string_view gloss, const std::array<std::string, 15>& symbols) {
    const std::string w = toLower1252(gloss);
    if (w == "y") return "i";

    const std::size_t n = w.size();
    auto S = [&symbols](int k) -> const std::string& {
        return symbols[static_cast<std::size_t>(k)];
    };
    std::string t;
    // i is the 0-based index of position p = i + 1.
    for (std::size_t i = 0; i < n; ++i) {
        const char c1 = w[i];
        const std::string_view c2 = std::string_view(w).substr(i, 2);
        const std::string_view c3 = std::string_view(w).substr(i, 3);
        const bool atEnd = i + 1 == n;
        const char next = atEnd ? '\0' : w[i + 1];
        const char prev = i > 0 ? w[i - 1] : '\0';
        // The end of the word counts as being in every set.
        auto nextIn = [&](std::string_view set) { return atEnd || contains(set, next); };

        const bool firstLetter = i == 0;
        bool done = false;
        for (const SpellingRule& rule : kSpellingRules) {
            const std::size_t before = t.size();
            if (c3 == rule.pattern) {
                t += rule.replacement;
                i += 2;
                done = true;
            } else if (c2 == rule.pattern) {
                t += rule.replacement;
                i += 1;
                done = true;
            }
            // The g of gue and gui is a stop only first in the word or after a nasal.
            if (done && c1 == 'g' && !firstLetter && !stopAfter(prev, 'g')) t[before] = '\xE7';
            if (done) break;
        }
        if (done) continue;

        if (const auto stressed = kStressed.find(c1); stressed != std::string_view::npos) {
            t += kPlain[stressed];
            t += '\xDB';
            continue;
        }
        if (c1 == 'g' && !atEnd && contains(kFront, next)) {
            t += S(2);
            continue;
        }
        if (i > 0) {
            if (c3 == "nco") {
                t += "\xFCko";
                i += 2;
                continue;
            }
            if (c1 == '\xF1') {
                t += '\xF8';
                continue;
            }
            if ((c1 == 'd' || c1 == 'b' || c1 == 'v') && stopAfter(prev, c1)) {
                t += c1 == 'd' ? 'd' : 'b';
                continue;
            }
            if (c1 == 'd' && nextIn("nl")) {
                t += 'd';
                continue;
            }
            if (c1 == 's' && atEnd) {
                t += S(5);
                continue;
            }
            if (c1 == 's' && !nextIn(kVowels)) {
                t += S(5);
                continue;
            }
            if (c1 == 'd' && !atEnd && nextIn(kVowels)) {
                t += S(10);
                continue;
            }
            if (c1 == 'd') {
                t += '\xEB';
                continue;
            }
            if (c1 == 'b' || c1 == 'v') {
                t += '\xE1';
                continue;
            }
            if (c1 == 'x') {
                t += 's';
                continue;
            }
            if (c2 == "rr") {
                t += S(8);
                i += 1;
                continue;
            }
            if (c1 == 'r' && contains("lns", prev)) {
                t += S(8);
                continue;
            }
            if (c1 == 'r') {
                t += S(7);
                continue;
            }
            if (c1 == 'g') {
                t += '\xE7';
                continue;
            }
        }
        const bool first = i == 0;
        if ((c1 == 'b' || c1 == 'v') && first)
            t += S(9);
        else if (c1 == 'd' && first)
            t += S(11);
        else if (c1 == 'g' && first)
            t += S(13);
        else if (c1 == 'y' && !atEnd && nextIn(kVowels))
            t += 'j';
        else if (c1 == 'n' && atEnd)
            t += S(14);
        else if (c1 == 'y' && atEnd)
            t += i > 0 && isVowelLetter(prev) ? 'j' : 'i'; // rey, hoy: a glide after a vowel
        else if (c1 == 'r')
            t += S(6);
        else if (c2 == "ll") {
            t += S(3);
            i += 1;
        } else if (c1 == 'c' && nextIn(kFront))
            t += S(1);
        else if (c1 == 'n' && !atEnd && contains("bvp", next))
            t += 'm';
        else if (c1 == 'j')
            t += S(2);
        else if (c1 == 'c')
            t += 'k';
        else if (c1 == 'y')
            t += 'j';
        else if (c1 == 'z')
            t += S(4);
        else if (c1 == '\xFC')
            t += 'w';
        else if (isGlide(w, i))
            t += c1 == 'i' ? 'j' : 'w';
        else if (c1 != 'h')
            t += c1; // h is silent
    }
    return t;
}

std::vector<SpanishPlural> spanishPluralStems(std::string_view word) {
    std::vector<SpanishPlural> stems;
    auto add = [&stems](std::string stem, bool es) {
        if (stem.size() >= 3) stems.push_back({std::move(stem), es});
    };
    const std::size_t n = word.size();
    if (n < 2 || word[n - 1] != 's') return stems;
    // -s after a vowel, or after the y of a diphthong in a loanword: casas, cafés, hockeys.
    if (isVowelLetter(word[n - 2]) || (n >= 3 && word[n - 2] == 'y' && isVowelLetter(word[n - 3])))
        add(std::string(word.substr(0, n - 1)), false);
    // -es after a consonant or y: meses, reyes, luces (luz).
    if (n >= 3 && word[n - 2] == 'e' && !isVowelLetter(word[n - 3])) {
        std::string stem(word.substr(0, n - 2));
        if (stem.back() == 'c') stem.back() = 'z';
        add(std::move(stem), true);
    }
    return stems;
}

std::string spanishPluralTarget(std::string_view stemTarget, const SpanishPlural& plural,
                                const std::array<std::string, 15>& symbols) {
    std::string target(stemTarget);
    if (plural.es) {
        // The y of rey is a glide at the end of the word and the consonant of reyes.
        if (plural.stem.back() == 'y' && !target.empty() &&
            (target.back() == 'i' || target.back() == 'j'))
            target.back() = 'j';
        target += 'e';
    }
    return target + symbols[5];
}

} // namespace quenlith
