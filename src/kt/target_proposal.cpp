#include "kt/target_proposal.h"

#include "core/cp1252.h"
#include "kt/english_inflection.h"
#include "kt/phonetic_dictionary.h"
#include "kt/spanish_rules.h"
#include "phonetic/notation.h"

#include <array>
#include <optional>

namespace quenlith {

namespace {

// The entry at which the scan starts: the gloss's letter group, then strides of 100 entries
// while the entry a stride ahead still sorts before the gloss. Strides stay inside the loaded
// entries; a gloss whose letter has no group is looked for from the first entry.
int startEntry(const PhoneticDictionary& d, std::string_view gloss, unsigned char first) {
    int s = 1;
    if (first >= 'a' && first <= 'z' && d.letterStart[first - 'a' + 1] > 0)
        s = d.letterStart[first - 'a' + 1];
    while (s + 100 <= d.entryCount && comparePaddedGloss(d.entryGloss(s + 100), gloss) < 0)
        s += 100;
    return s;
}

} // namespace

int scanForGlossEntry(const PhoneticDictionary& d, std::string_view word, bool spanish) {
    if (word.empty()) return 0;
    const unsigned char first = static_cast<unsigned char>(word[0]);
    const int s = spanish ? 1 : startEntry(d, word, first);
    for (int i = s; i <= d.entryCount; ++i) {
        const std::string_view g = cutAtFirstBlank(d.entryGloss(i));
        const unsigned char gFirst = g.empty() ? 0 : lowerByte1252(g[0]);
        bool test = true;
        if (i >= 10) {
            if (i > 10 && comparePaddedGloss(d.entryGloss(i - 10), word) > 0) break;
            test = gFirst == first && !g.empty();
        }
        if (test && word == g) return i;
        // The groups are in order, so a later initial letter ends the search.
        if (!g.empty() && gFirst < 123 && gFirst > first) break;
    }
    return 0;
}

int findGlossEntry(const PhoneticDictionary& d, std::string_view word, bool spanish) {
    if (!d.ordered()) return scanForGlossEntry(d, word, spanish);
    if (word.empty()) return 0;
    // In an ordered dictionary the entries whose gloss is the word stand together, after every
    // entry that sorts before the word and before every other entry that sorts after it.
    int low = 1;
    int high = d.entryCount + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (comparePaddedGloss(d.entryGloss(middle), word) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low <= d.entryCount && cutAtFirstBlank(d.entryGloss(low)) == word ? low : 0;
}

namespace {

TargetProposal proposalAt(const PhoneticDictionary& d, const LookupRules& rules, int i,
                          const std::optional<Inflection>& inflection,
                          const std::optional<SpanishPlural>& plural = {}) {
    const std::string_view g = cutAtFirstBlank(d.entryGloss(i));
    const std::string_view b = cutAtFirstBlank(d.entryTarget(i));
    // Each transcription takes the ending its own last sound calls for.
    auto ending = [&](std::string_view target) {
        return inflection ? inflectionEnding(*inflection, target, rules.vowel, rules.ing)
                          : std::string();
    };
    TargetProposal proposal;
    proposal.found = true;
    proposal.twoTranscriptions = i < d.entryCount && cutAtFirstBlank(d.entryGloss(i + 1)) == g;
    if (plural) {
        // A Spanish plural is built on the singular's target before the conversion.
        auto pluralOf = [&](std::string_view target) {
            return convertDictionaryNotation(
                spanishPluralTarget(target, *plural, *rules.spanishSymbols), rules.usa);
        };
        std::string tm(b);
        if (!proposal.twoTranscriptions && !tm.empty() && tm.back() == '\xF8') tm.pop_back();
        proposal.target = pluralOf(tm);
        proposal.transcription = proposal.twoTranscriptions
                                     ? pluralOf(cutAtFirstBlank(d.entryTarget(i + 1)))
                                     : proposal.target;
        return proposal;
    }
    if (!proposal.twoTranscriptions) {
        // A single transcription drops the final ø; the ending is converted with the stem.
        std::string tm(b);
        if (!tm.empty() && tm.back() == '\xF8') tm.pop_back();
        tm = convertDictionaryNotation(tm + ending(b), rules.usa);
        proposal.target = tm;
        proposal.transcription = tm;
    } else {
        const std::string_view nb = cutAtFirstBlank(d.entryTarget(i + 1));
        proposal.target = convertDictionaryNotation(b, rules.usa) + ending(b);
        proposal.transcription = convertDictionaryNotation(nb, rules.usa) + ending(nb);
    }
    return proposal;
}

} // namespace

TargetProposal proposeTarget(const PhoneticDictionary& d, const LookupRules& rules,
                             std::string_view gloss) {
    if (!gloss.empty() && d.entryCount > 0) {
        const std::string word = toLower1252(gloss);
        // The word's own entry wins over any stem that spells it. The English endings are no
        // Spanish ones: a Spanish word is looked for as the plural of its singular only.
        if (const int i = findGlossEntry(d, word, rules.spanish)) return proposalAt(d, rules, i, {});
        if (rules.spanish) {
            if (rules.spanishSymbols) {
                for (const SpanishPlural& candidate : spanishPluralStems(word)) {
                    if (const int i = findGlossEntry(d, candidate.stem, true))
                        return proposalAt(d, rules, i, {}, candidate);
                }
            }
        } else {
            for (const StemSpelling& candidate : inflectionStems(word)) {
                if (const int i = findGlossEntry(d, candidate.stem, false))
                    return proposalAt(d, rules, i, candidate.inflection);
            }
        }
    }

    TargetProposal proposal;
    if (rules.spanish && !gloss.empty() && rules.spanishSymbols) {
        std::string tm = spanishTarget(gloss, *rules.spanishSymbols);
        if (!tm.empty()) tm = convertDictionaryNotation(tm, rules.usa);
        proposal.found = true;
        proposal.target = tm;
        proposal.transcription = tm;
    }
    return proposal;
}

} // namespace quenlith
