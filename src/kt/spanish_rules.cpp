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

        bool done = false;
        for (const SpellingRule& rule : kSpellingRules) {
            if (c3 == rule.pattern) {
                t += rule.replacement;
                i += 2;
                done = true;
            } else if (c2 == rule.pattern) {
                t += rule.replacement;
                i += 1;
                done = true;
            }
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
            t += 'i';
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
        else if (c1 != 'h')
            t += c1; // h is silent
    }
    return t;
}

} // namespace quenlith
