#include "kt/english_inflection.h"

namespace quenlith {

namespace {

// The last sounds that choose an ending, by their last code in dictionary notation (tʃ and dʒ
// end in the codes of ʃ and ʒ). Every sound not listed counts as voiced and not hissing:
// vowels, diphthongs, nasals (ŋ too), liquids, glides, b g v ð.
struct FinalSound {
    char code;
    bool voiceless;
    bool sibilant;
    bool alveolarStop;
};
constexpr FinalSound kFinalSounds[] = {
    // code     voiceless sibilant alveolar stop
    {'p', true, false, false},    // p
    {'t', true, false, true},     // t
    {'k', true, false, false},    // k
    {'f', true, false, false},    // f
    {'\xE9', true, false, false}, // θ
    {'T', true, false, false},    // θ, written as the phonetic layout writes it
    {'x', true, false, false},    // x
    {'?', true, false, false},    // ʔ
    {'s', true, true, false},     // s
    {'\xF4', true, true, false},  // ʃ
    {'\x9F', true, true, false},  // ʃ, also the end of tʃ
    {'S', true, true, false},     // ʃ, written as the phonetic layout writes it
    {'z', false, true, false},    // z
    {'\xBF', false, true, false}, // ʒ, also the end of dʒ
    {'Z', false, true, false},    // ʒ
    {'d', false, false, true},    // d
};

// Dictionary notation's diacritics (length, aspiration, devoicing ...): they mark the sound
// before them and are no sound of their own.
constexpr std::string_view kDiacritics = "!#$&'()*-.:<=>^_`~";

FinalSound finalSound(std::string_view target) {
    // A final ø is no sound of the word: the lookup drops it from the proposal.
    if (!target.empty() && target.back() == '\xF8') target.remove_suffix(1);
    while (!target.empty() && kDiacritics.find(target.back()) != std::string_view::npos)
        target.remove_suffix(1);
    if (!target.empty()) {
        for (const FinalSound& sound : kFinalSounds)
            if (sound.code == target.back()) return sound;
    }
    return {'\0', false, false, false};
}

bool endsWith(std::string_view word, std::string_view end) {
    return word.size() >= end.size() && word.substr(word.size() - end.size()) == end;
}

// English doubles these after a short vowel (hop: hopping); never w, x, y or h.
bool doubles(char c) {
    return std::string_view("bcdfgklmnprstvz").find(c) != std::string_view::npos;
}

bool isVowelLetter(char c) {
    return std::string_view("aeiou").find(c) != std::string_view::npos;
}

// The stem before a doubled final consonant: "hopp" gives "hop".
bool undoubled(std::string_view base, std::string* stem) {
    const std::size_t n = base.size();
    if (n < 2 || base[n - 1] != base[n - 2] || !doubles(base[n - 1])) return false;
    *stem = std::string(base.substr(0, n - 1));
    return true;
}

} // namespace

std::vector<StemSpelling> inflectionStems(std::string_view word) {
    std::vector<StemSpelling> stems;
    auto add = [&stems](std::string stem, Inflection inflection) {
        if (stem.size() >= 3) stems.push_back({std::move(stem), inflection});
    };
    std::string stem;
    // A consonant before -ies or -ied: the stem ends in y (babies, cried; not plays, played).
    auto yStem = [&word](std::size_t endLength) {
        const std::size_t before = word.size() - endLength;
        if (before == 0 || isVowelLetter(word[before - 1])) return std::string();
        return std::string(word.substr(0, before)) + 'y';
    };
    if (endsWith(word, "s'")) {
        // The plural possessive: the plural's own entry, then the plural's stems.
        const std::string_view plural = word.substr(0, word.size() - 1);
        add(std::string(plural), Inflection::PluralPossessive);
        for (StemSpelling& s : inflectionStems(plural))
            if (s.inflection == Inflection::Plural) stems.push_back(std::move(s));
    } else if (endsWith(word, "'s")) {
        add(std::string(word.substr(0, word.size() - 2)), Inflection::Plural);
    } else if (endsWith(word, "s")) {
        // -s after any stem but one spelled with a final hissing letter, which takes -es.
        const std::string_view base = word.substr(0, word.size() - 1);
        if (!endsWith(base, "s") && !endsWith(base, "x") && !endsWith(base, "z") &&
            !endsWith(base, "sh"))
            add(std::string(base), Inflection::Plural);
        if (endsWith(base, "e")) {
            const std::string_view es = base.substr(0, base.size() - 1);
            for (std::string_view end : {"s", "x", "z", "ch", "sh", "o"}) {
                if (endsWith(es, end)) {
                    add(std::string(es), Inflection::Plural);
                    break;
                }
            }
        }
        if (endsWith(word, "ies")) add(yStem(3), Inflection::Plural);
    } else if (endsWith(word, "ing")) {
        const std::string_view base = word.substr(0, word.size() - 3);
        add(std::string(base) + 'e', Inflection::Progressive);
        add(std::string(base), Inflection::Progressive);
        if (undoubled(base, &stem)) add(stem, Inflection::Progressive);
    } else if (endsWith(word, "ed")) {
        const std::string_view base = word.substr(0, word.size() - 2);
        add(std::string(base) + 'e', Inflection::Past);
        if (!endsWith(base, "e")) add(std::string(base), Inflection::Past);
        if (undoubled(base, &stem)) add(stem, Inflection::Past);
        if (endsWith(word, "ied")) add(yStem(3), Inflection::Past);
    }
    return stems;
}

std::string inflectionEnding(Inflection inflection, std::string_view stemTarget,
                             std::string_view vowel, std::string_view ing) {
    const FinalSound last = finalSound(stemTarget);
    switch (inflection) {
    case Inflection::Plural:
        if (last.sibilant) return std::string(vowel) + 'z';
        return last.voiceless ? "s" : "z";
    case Inflection::Past:
        if (last.alveolarStop) return std::string(vowel) + 'd';
        return last.voiceless ? "t" : "d";
    case Inflection::Progressive:
        break;
    case Inflection::PluralPossessive:
        return {}; // the apostrophe adds no sound
    }
    return std::string(ing);
}

} // namespace quenlith
