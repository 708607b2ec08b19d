/*
 * Turns a SampleAnalysis into a report in four forms: plain text, JSON, CSV and HTML. All four use
 * the same helpers, so they agree on values and rounding. summaryRows gives the headline measures
 * in a fixed order with their formatted values, and analysisRules gives the rule text.
 * alignmentText, consonantSymbol and accuracyCell supply a word's alignment and the inventory
 * cells. Percentages and quotients are rounded in integer arithmetic with halves going up, and a
 * ratio with nothing counted prints as n/a (null in JSON). measureWords lists the words behind one
 * summary row by its key, and consonantChart lays out the consonants by manner, place and voicing
 * for the HTML chart.
 */
#include "app/analysis/analysis_report.h"

#include "app/analysis/report_text.h"

#include "core/cp1252.h"
#include "kt/sample_export.h"
#include "phonetic/ipa_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace quenlith {

namespace {

// The three positions in index order, matching the layout of ConsonantRow's per-position arrays,
// for loops that need both a position and its name.
constexpr WordPosition kPositions[] = {WordPosition::Initial, WordPosition::Medial,
                                       WordPosition::Final};

// Raw counts as hits/total, e.g. 9/16; printed even when nothing was counted, as 0/0.
std::string counts(const Ratio& r) {
    return std::to_string(r.hits) + "/" + std::to_string(r.total);
}

// Formatted values are bare digits or "n/a", so a number goes into JSON unquoted and n/a becomes
// null.
std::string jsonNumber(const std::string& formatted) {
    return formatted == "n/a" ? "null" : formatted;
}

// Voicing::None gives an empty name.
std::string voicingName(Voicing v) {
    return v == Voicing::Voiceless ? "voiceless" : v == Voicing::Voiced ? "voiced" : "";
}

// The opening fields of a consonant's object in the JSON form.
std::string jsonConsonant(const ConsonantRow& row) {
    // Leaves the object open: callers append their per-position fields and the closing brace.
    return "{\"symbol\": " + jsonString(consonantSymbol(row)) +
           ", \"codes\": " + jsonString(phoneticText(row.bases, PhoneticStyle::Codes)) +
           ", \"place\": " + jsonString(std::string(placeName(row.place))) +
           ", \"manner\": " + jsonString(std::string(mannerName(row.manner))) +
           ", \"voicing\": " + jsonString(voicingName(row.voicing));
}

// Sum over initial, medial and final.
int total(const std::array<int, kPositionCount>& v) {
    return v[0] + v[1] + v[2];
}

} // namespace

// Background colour for a chart cell. It is white when nothing was produced or the whole chart is
// empty. Otherwise it blends from white toward #4a7fc9, starting at a quarter strength so any
// produced sound is visibly tinted. For example, count 1 of max 4 gives f = 0.25 + 0.1875 =
// 0.4375, and the red channel 255 - 181 × 0.4375 = 175.8 rounds to 176 (b0).
std::string chartShade(int count, int max) {
    if (count == 0 || max == 0) return "#ffffff";
    const double f = 0.25 + 0.75 * count / max;
    const auto channel = [f](int full) {
        return static_cast<int>(std::lround(255 - (255 - full) * f));
    };
    // A '#', six hex digits and the terminating null fill the eight bytes exactly.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", channel(0x4a), channel(0x7f),
                  channel(0xc9));
    return buffer;
}

namespace {

// numerator / denominator to `decimals` places, halves up; both non-negative, denominator > 0.
std::string roundedQuotient(long long numerator, long long denominator, int decimals) {
    long long scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    // Adding the denominator to the doubled numerator before dividing by the doubled denominator
    // rounds half up, with the half kept exact for odd denominators. Example: 9/16 as a percent to
    // one place is (2 × 900 × 10 + 16) / 32 = 563, printed 56.3.
    const long long units = (2 * numerator * scale + denominator) / (2 * denominator);
    std::string out = std::to_string(units / scale);
    if (decimals > 0) {
        // The remainder is padded with leading zeros to the full width: units 5 at two places
        // gives whole part 0 and fraction "05", printed 0.05.
        std::string fraction = std::to_string(units % scale);
        out +=
            "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return out;
}

} // namespace

// A percentage to one place; a total of 0 (nothing counted) gives n/a.
std::string formatPercent(const Ratio& ratio) {
    if (ratio.total <= 0 || ratio.hits < 0) return "n/a";
    return roundedQuotient(100LL * ratio.hits, ratio.total, 1);
}

// A plain quotient to two places, used for the PMLU and PWP point ratios.
std::string formatQuotient(const Ratio& ratio) {
    if (ratio.total <= 0 || ratio.hits < 0) return "n/a";
    return roundedQuotient(ratio.hits, ratio.total, 2);
}

// A floating mean to two places, halves up. Example: 4.125 becomes 41250 ten-thousandths, then (2
// × 41250 × 100 + 10000) / 20000 = 413, printed 4.13. An empty or negative value gives n/a.
std::string formatMean(const std::optional<double>& value) {
    if (!value || *value < 0) return "n/a";
    // To the nearest ten-thousandth first, so that 4.125 computed as 4.12499999 rounds up.
    const auto tenThousandths = static_cast<long long>(std::llround(*value * 10000));
    return roundedQuotient(tenThousandths, 10000, 2);
}

// Severity band from PCC, compared in integers so that no rounding of the percent moves a sample
// across a boundary. Example: 17 of 20 gives 1700 against 85 × 20 = 1700, which is not over 85, so
// the band is mild-moderate. An empty PCC gives an empty string.
std::string severityBand(const Ratio& pcc) {
    if (pcc.total <= 0) return {};
    const long long scaled = 100LL * pcc.hits; // compared with band × total, exactly
    if (scaled > 85LL * pcc.total) return "mild";
    if (scaled >= 65LL * pcc.total) return "mild-moderate";
    if (scaled >= 50LL * pcc.total) return "moderate-severe";
    return "severe";
}

// The headline rows in the order every report form prints them. The key is what JSON and CSV write
// and what measureWords takes, and ratio carries the hits and totals for the _n and _of fields.
// The severity row is marked as text only when a band exists, so JSON quotes the band and writes
// null for n/a.
std::vector<SummaryRow> summaryRows(const SampleAnalysis& a) {
    const auto ratioRow = [](const char* key, const char* label, const Ratio& r) {
        return SummaryRow{key, label, formatPercent(r), counts(r), r, false};
    };
    const std::string band = severityBand(a.pcc);
    return {
        ratioRow("pcc", "PCC (consonants correct)", a.pcc),
        {"severity", "Severity from PCC (Shriberg & Kwiatkowski 1982)", band.empty() ? "n/a" : band,
         "", std::nullopt, !band.empty()},
        ratioRow("pcc_r", "PCC-R (distortions counted correct)", a.pccRevised),
        ratioRow("pvc", "PVC (vowels correct)", a.pvc),
        ratioRow("ppc", "PPC (all segments correct)", a.ppc),
        ratioRow("pwc", "PWC (whole words correct)", a.pwc),
        {"pmlu", "PMLU (phonological mean length of utterance)", formatQuotient(a.pmluPoints),
         counts(a.pmluPoints), a.pmluPoints, false},
        {"pwp", "PWP (whole-word proximity, child's PMLU / target's)", formatQuotient(a.pwpPoints),
         counts(a.pwpPoints), a.pwpPoints, false},
        {"pwp_word_mean", "PWP as the mean of the words' own ratios", formatMean(a.pwpWordMean), "",
         std::nullopt, false},
        {"words_analysed", "Words analysed", std::to_string(a.wordsAnalysed), "", std::nullopt,
         false},
        {"words_left_out", "Words left out", std::to_string(a.wordsLeftOut), "", std::nullopt,
         false},
    };
}

const char* const kRuleSetName =
    "Standard clinical definitions: Shriberg & Kwiatkowski (1982), Shriberg et al. (1997), "
    "Ingram (2002)";

// The rule text follows the sample's own leave-out set: the default codes are joined as "U, G, N,
// X", and an empty set reads "(no codes)".
std::vector<AnalysisRule> analysisRules(const SampleAnalysis& a) {
    std::string codes;
    for (const char c : a.leaveOutCodes)
        codes += std::string(codes.empty() ? "" : ", ") + c;
    return {
        {"Words left out",
         "marked deleted; without Gloss, Target or Transcription; coded " +
             (codes.empty() ? std::string("(no codes)") : codes) + "; longer than " +
             std::to_string(kLongestAnalysedWord) + " sounds",
         "Shriberg & Kwiatkowski (1982): unintelligible words and words of uncertain gloss are "
         "not scored"},
        {"Segments",
         "a diphthong, tied or not (eɪ, oʊ, aɪ, aʊ, ɔɪ), is one vowel; tʃ and dʒ are one "
         "consonant; a target affricate produced as a stop and a fricative typed apart is one "
         "substitution",
         "this program's convention"},
        {"PCC",
         "target consonants produced exactly over all target consonants; omissions, "
         "substitutions and distortions are errors; an added sound is no error and leaves the "
         "target consonant next to it correct",
         "Shriberg & Kwiatkowski (1982)"},
        {"PCC-R, PVC, PPC",
         "as PCC, with distortions correct (PCC-R), over the vowels (PVC), over all segments (PPC)",
         "Shriberg et al. (1997)"},
        {"Severity",
         "PCC over 85 mild, 65 to 85 mild-moderate, 50 to 65 moderate-severe, under "
         "50 severe (set for conversational speech; no age norms are given)",
         "Shriberg & Kwiatkowski (1982)"},
        {"PWC, PMLU, PWP",
         "words produced exactly; PMLU a point per produced segment (no more than the target "
         "has) and per correct consonant, over the words; PWP the child's PMLU points over the "
         "target's",
         "Ingram (2002)"},
        {"Syllables and patterns",
         "syllables counted by vowel nuclei; a consonant lost with its syllable counts as weak "
         "syllable deletion only",
         "this program's convention"},
        {"Rounding", "halves round up: 56.25 is 56.3", "this program's convention"},
    };
}

// One word's alignment, with one item per pair. An added segment shows as "+s" and a left-out
// target as "t→–". An exact match shows the target alone, and anything else shows "t→p". A
// two-segment affricate step shows the joined affricate, because producedSound merges the stop and
// fricative.
std::string alignmentText(const WordAnalysis& w) {
    const auto symbol = [](const std::string& codes) { return utf8FromUtf16(ipaFromCodes(codes)); };
    std::string out;
    for (const AlignedPair& pair : w.pairs) {
        if (!out.empty()) out += ' ';
        // A pair without a target is an addition, and its produced index is the added segment.
        if (pair.target < 0) {
            out += "+" + symbol(w.produced[static_cast<std::size_t>(pair.produced)].codes);
            continue;
        }
        const std::string target = symbol(w.target[static_cast<std::size_t>(pair.target)].codes);
        const auto sound = producedSound(w.produced, pair);
        if (!sound)
            out += target + "\u2192\u2013";
        else if (pair.match == Match::Exact)
            out += target;
        else
            out += target + "\u2192" + symbol(sound->codes);
    }
    return out;
}

// Rows for the words behind one summary key, each with the word's share of that measure and its
// alignment. For words_left_out, the left-out words are listed with their reason instead. The
// severity row reuses the PCC share, and pwp_word_mean reuses the PWP share.
std::vector<MeasureWord> measureWords(const SampleAnalysis& a, const std::string& key) {
    std::vector<MeasureWord> rows;
    if (key == "words_left_out") {
        for (const LeftOutWord& w : a.leftOut)
            rows.push_back({w.number, utf8From1252(w.gloss), w.reason, ""});
        return rows;
    }
    for (const WordAnalysis& w : a.words) {
        std::optional<Ratio> share;
        if (key == "pcc" || key == "severity")
            share = w.pcc;
        else if (key == "pcc_r")
            share = w.pccRevised;
        else if (key == "pvc")
            share = w.pvc;
        else if (key == "ppc")
            share = w.ppc;
        else if (key == "pwc")
            share = Ratio{w.wholeWordCorrect ? 1 : 0, 1};
        else if (key == "pmlu")
            share = Ratio{w.pmlu, 1};
        else if (key == "pwp" || key == "pwp_word_mean")
            share = Ratio{w.pmlu, w.targetPmlu};
        else if (key == "words_analysed")
            share = Ratio{1, 1};
        // A key without a per-word share yields no rows at all.
        if (!share) return {};
        // A word with nothing to count for this measure, such as a PWP total of 0 target points,
        // is skipped rather than listed as 0/0.
        if (share->total == 0) continue;
        rows.push_back({w.number, utf8From1252(w.gloss), counts(*share), alignmentText(w)});
    }
    return rows;
}

// Pattern names are stored with underscores; the reports show spaces.
std::string patternLabel(const std::string& name) {
    std::string label = name;
    std::replace(label.begin(), label.end(), '_', ' ');
    return label;
}

std::string wordList(const std::vector<int>& words) {
    std::string out;
    for (const int w : words) {
        if (!out.empty()) out += ", ";
        out += std::to_string(w);
    }
    return out;
}

// Only a trill whose base is r gets the extra code byte before mapping to IPA; every other row
// maps its bases as they are.
std::string consonantSymbol(const ConsonantRow& row) {
    std::string codes = row.bases;
    if (row.manner == Manner::Trill && codes == "r") codes += '\xDC';
    return utf8FromUtf16(ipaFromCodes(codes));
}

// An en dash where the target never had this consonant in that position, so it reads differently
// from 0/n.
std::string accuracyCell(const ConsonantRow& row, WordPosition position) {
    const auto p = static_cast<std::size_t>(position);
    if (row.attempts[p] == 0) return "\u2013";
    return std::to_string(row.correct[p]) + "/" + std::to_string(row.attempts[p]);
}

// Builds the grid for the HTML chart: rows are manners, columns are places, and each cell is split
// into voiceless (0) and voiced (1). Voicing::None also goes left. Index 0 of Place and Manner is
// None and is left out, hence the - 1 when indexing slots.
ConsonantChart consonantChart(const SampleAnalysis& a) {
    ConsonantChart chart;
    for (int p = 1; p < kPlaceCount; ++p)
        chart.places.push_back(static_cast<Place>(p));
    for (int m = 1; m < kMannerCount; ++m)
        chart.manners.push_back(static_cast<Manner>(m));
    chart.slots.assign(chart.manners.size(),
                       std::vector<std::array<ChartSlot, 2>>(chart.places.size()));

    // Every consonant of the inventory, the keyboard's two affricates, and the sample's own.
    std::vector<ConsonantRow> rows;
    // Every single-byte code is scanned, so the chart shows the whole inventory whether produced
    // or not.
    for (int code = 0; code < 256; ++code) {
        const CodeFeatures f = featuresOfCode(static_cast<unsigned char>(code));
        if (f.kind != CodeKind::Consonant) continue;
        ConsonantRow row;
        row.bases = std::string(1, static_cast<char>(code));
        row.place = f.place;
        row.manner = f.manner;
        row.voicing = f.voicing;
        rows.push_back(row);
    }
    // The two affricates are built through segmentsOf so that their bases and features match what
    // the analysis gives them.
    for (const char* affricate : {"tS", "dZ"}) {
        const PhoneSegment s = segmentsOf(affricate)[0];
        ConsonantRow row;
        row.bases = s.bases;
        row.place = s.place;
        row.manner = s.manner;
        row.voicing = s.voicing;
        rows.push_back(row);
    }
    // The sample's rows carry the counts. A row with the same bases, manner and voicing replaces
    // the blank one, and any other is appended at the end.
    for (const ConsonantRow& row : a.consonants) {
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const ConsonantRow& r) {
            return r.bases == row.bases && r.manner == row.manner && r.voicing == row.voicing;
        });
        if (same != rows.end())
            *same = row;
        else
            rows.push_back(row);
    }
    // A stable sort by length of bases keeps single codes in code order, ahead of multi-code
    // sounds such as the affricates, so each slot lists its symbols in that order.
    std::stable_sort(rows.begin(), rows.end(), [](const ConsonantRow& x, const ConsonantRow& y) {
        return x.bases.size() < y.bases.size();
    });
    for (const ConsonantRow& row : rows) {
        // A sound with no place or no manner has no cell and does not appear in the chart.
        if (row.place == Place::None || row.manner == Manner::None) continue;
        ChartSlot& slot = chart.slots[static_cast<std::size_t>(row.manner) - 1]
                                     [static_cast<std::size_t>(row.place) - 1]
                                     [row.voicing == Voicing::Voiced ? 1 : 0];
        slot.symbols.push_back(consonantSymbol(row));
        slot.produced += total(row.produced);
        // Slot totals only grow, so the running maximum ends as the largest slot total, which
        // chartShade scales against.
        chart.maxProduced = std::max(chart.maxProduced, slot.produced);
    }
    return chart;
}

// Plain-text report with columns padded to fixed widths. Its sections run summary, rules, left-out
// words, error patterns, consonants by position, then words.
std::string analysisText(const SampleAnalysis& a, const std::string& title) {
    std::string out = "Analysis of " + title + "\n\n";
    for (const SummaryRow& row : summaryRows(a)) {
        out += padded(row.label, 52) + row.value;
        if (!row.counts.empty()) out += "  (" + row.counts + ")";
        out += "\n";
    }
    out += "\nRule set: " + std::string(kRuleSetName) + "\n";
    for (const AnalysisRule& rule : analysisRules(a)) {
        out += "  " + rule.topic + ": " + rule.rule;
        if (!rule.source.empty()) out += " [" + rule.source + "]";
        out += "\n";
    }
    if (!a.leftOut.empty()) {
        out += "\nWords left out\n";
        for (const LeftOutWord& w : a.leftOut)
            out += "  " + std::to_string(w.number) + " " + utf8From1252(w.gloss) + ": " + w.reason +
                   "\n";
    }
    out += "\n" + padded("Error pattern", 30) + padded("Opportunities", 15) +
           padded("Occurrences", 13) + "Words\n";
    for (const ProcessResult& p : a.processes)
        out += padded(patternLabel(p.name), 30) + padded(std::to_string(p.opportunities), 15) +
               padded(std::to_string(p.occurrences), 13) + wordList(p.words) + "\n";

    out += "\n" + padded("Consonant", 11) + padded("Produced: initial", 19) + padded("medial", 8) +
           padded("final", 7) + padded("Correct: initial", 18) + padded("medial", 8) + "final\n";
    // The position table takes only the sample's consonants, unlike the chart, which shows the
    // whole inventory.
    for (const ConsonantRow& row : a.consonants) {
        out += padded(consonantSymbol(row), 11) + padded(std::to_string(row.produced[0]), 19) +
               padded(std::to_string(row.produced[1]), 8) +
               padded(std::to_string(row.produced[2]), 7);
        out += padded(accuracyCell(row, WordPosition::Initial), 18) +
               padded(accuracyCell(row, WordPosition::Medial), 8) +
               accuracyCell(row, WordPosition::Final) + "\n";
    }

    out += "\n" + padded("Word", 24) + padded("PCC", 7) + padded("PCC-R", 7) + padded("PVC", 7) +
           padded("PPC", 7) + padded("PWC", 5) + padded("PMLU", 8) + "Alignment\n";
    for (const WordAnalysis& w : a.words)
        out += padded(std::to_string(w.number) + " " + utf8From1252(w.gloss), 24) +
               padded(counts(w.pcc), 7) + padded(counts(w.pccRevised), 7) +
               padded(counts(w.pvc), 7) + padded(counts(w.ppc), 7) +
               padded(w.wholeWordCorrect ? "1/1" : "0/1", 5) +
               padded(std::to_string(w.pmlu) + "/" + std::to_string(w.targetPmlu), 8) +
               alignmentText(w) + "\n";
    return out;
}

// JSON written by hand. Each array and object writes its separator before every element after the
// first. An empty array closes on the same line it opened.
std::string analysisJson(const SampleAnalysis& a) {
    std::string out = "{\n";
    for (const SummaryRow& row : summaryRows(a)) {
        out += "  " + jsonString(row.key) + ": " +
               (row.isText ? jsonString(row.value) : jsonNumber(row.value)) + ",\n";
        // Rows with a ratio add key_n and key_of with the raw counts.
        if (row.ratio)
            out += "  " + jsonString(row.key + "_n") + ": " + std::to_string(row.ratio->hits) +
                   ",\n  " + jsonString(row.key + "_of") + ": " + std::to_string(row.ratio->total) +
                   ",\n";
    }
    out += "  \"rule_set\": " + jsonString(kRuleSetName) + ",\n  \"rules\": [";
    {
        const auto rules = analysisRules(a);
        for (std::size_t i = 0; i < rules.size(); ++i)
            out += (i ? ",\n    " : "\n    ") + std::string("{\"topic\": ") +
                   jsonString(rules[i].topic) + ", \"rule\": " + jsonString(rules[i].rule) +
                   ", \"source\": " + jsonString(rules[i].source) + "}";
    }
    out += "\n  ],\n  \"leave_out_codes\": " + jsonString(a.leaveOutCodes) + ",\n  \"left_out\": [";
    for (std::size_t i = 0; i < a.leftOut.size(); ++i)
        out += (i ? ",\n    " : "\n    ") + std::string("{\"word\": ") +
               std::to_string(a.leftOut[i].number) +
               ", \"gloss\": " + jsonString(utf8From1252(a.leftOut[i].gloss)) +
               ", \"reason\": " + jsonString(a.leftOut[i].reason) + "}";
    out += a.leftOut.empty() ? "],\n" : "\n  ],\n";
    out += "  \"words\": [";
    for (std::size_t i = 0; i < a.words.size(); ++i) {
        const WordAnalysis& w = a.words[i];
        const auto share = [](const char* key, const Ratio& r) {
            return ", \"" + std::string(key) + "_n\": " + std::to_string(r.hits) + ", \"" + key +
                   "_of\": " + std::to_string(r.total);
        };
        // Each measure of a word is written as an _n and _of pair. PWC is 1 of 1 or 0 of 1, and
        // PWP is the child's points over the target's.
        out += (i ? ",\n    " : "\n    ") + std::string("{\"word\": ") + std::to_string(w.number) +
               ", \"gloss\": " + jsonString(utf8From1252(w.gloss)) +
               ", \"alignment\": " + jsonString(alignmentText(w)) + share("pcc", w.pcc) +
               share("pcc_r", w.pccRevised) + share("pvc", w.pvc) + share("ppc", w.ppc) +
               share("pwc", Ratio{w.wholeWordCorrect ? 1 : 0, 1}) +
               share("pwp", Ratio{w.pmlu, w.targetPmlu}) + "}";
    }
    out += a.words.empty() ? "],\n" : "\n  ],\n";
    out += "  \"processes\": {";
    for (std::size_t i = 0; i < a.processes.size(); ++i) {
        const ProcessResult& p = a.processes[i];
        out += (i ? ",\n    " : "\n    ") + jsonString(p.name) +
               ": {\"opportunities\": " + std::to_string(p.opportunities) +
               ", \"occurrences\": " + std::to_string(p.occurrences) + ", \"words\": [" +
               wordList(p.words) + "]}";
    }
    out += "\n  },\n  \"inventory\": {\n    \"produced\": [";
    bool first = true;
    // The produced list takes only consonants the child produced at least once. The accuracy list
    // below takes only those with target attempts, so the two lists can differ.
    for (const ConsonantRow& row : a.consonants) {
        if (total(row.produced) == 0) continue;
        out += (first ? "\n      " : ",\n      ");
        first = false;
        out += jsonConsonant(row);
        for (const WordPosition pos : kPositions)
            out += ", " + jsonString(std::string(positionName(pos))) + ": " +
                   std::to_string(row.produced[static_cast<std::size_t>(pos)]);
        out += "}";
    }
    out += "\n    ],\n    \"accuracy\": [";
    first = true;
    for (const ConsonantRow& row : a.consonants) {
        if (total(row.attempts) == 0) continue;
        out += (first ? "\n      " : ",\n      ");
        first = false;
        out += jsonConsonant(row);
        for (const WordPosition pos : kPositions) {
            const auto p = static_cast<std::size_t>(pos);
            out += ", " + jsonString(std::string(positionName(pos))) +
                   ": {\"correct\": " + std::to_string(row.correct[p]) +
                   ", \"attempts\": " + std::to_string(row.attempts[p]) + "}";
        }
        out += "}";
    }
    out += "\n    ]\n  }\n}\n";
    return out;
}

// CSV in long form, one value per line as section,item,field,value, with CRLF line ends and each
// field passed through csvField.
std::string analysisCsv(const SampleAnalysis& a) {
    std::string out = "section,item,field,value\r\n";
    const auto line = [&out](const std::string& section, const std::string& item,
                             const std::string& field, const std::string& value) {
        out += csvField(section) + "," + csvField(item) + "," + csvField(field) + "," +
               csvField(value) + "\r\n";
    };
    for (const SummaryRow& row : summaryRows(a)) {
        line("summary", row.key, "value", row.value);
        if (!row.counts.empty()) line("summary", row.key, "counts", row.counts);
        if (row.ratio) {
            line("summary", row.key, "n", std::to_string(row.ratio->hits));
            line("summary", row.key, "of", std::to_string(row.ratio->total));
        }
    }
    line("rules", "rule_set", "name", kRuleSetName);
    for (const AnalysisRule& rule : analysisRules(a)) {
        line("rules", rule.topic, "rule", rule.rule);
        line("rules", rule.topic, "source", rule.source);
    }
    line("rules", "leave_out_codes", "value", a.leaveOutCodes);
    for (const LeftOutWord& w : a.leftOut) {
        line("left_out", std::to_string(w.number), "gloss", utf8From1252(w.gloss));
        line("left_out", std::to_string(w.number), "reason", w.reason);
    }
    for (const WordAnalysis& w : a.words) {
        const std::string n = std::to_string(w.number);
        line("word", n, "gloss", utf8From1252(w.gloss));
        line("word", n, "alignment", alignmentText(w));
        line("word", n, "pcc", counts(w.pcc));
        line("word", n, "pcc_r", counts(w.pccRevised));
        line("word", n, "pvc", counts(w.pvc));
        line("word", n, "ppc", counts(w.ppc));
        line("word", n, "pwc", w.wholeWordCorrect ? "1/1" : "0/1");
        line("word", n, "pwp", std::to_string(w.pmlu) + "/" + std::to_string(w.targetPmlu));
    }
    for (const ProcessResult& p : a.processes) {
        line("process", p.name, "opportunities", std::to_string(p.opportunities));
        line("process", p.name, "occurrences", std::to_string(p.occurrences));
        std::string words;
        // Word numbers are joined by spaces rather than commas.
        for (const int w : p.words)
            words += (words.empty() ? "" : " ") + std::to_string(w);
        line("process", p.name, "words", words);
    }
    // Each of the sample's consonants gets three lines per position: produced, correct and
    // attempts.
    for (const ConsonantRow& row : a.consonants)
        for (const WordPosition pos : kPositions) {
            const auto p = static_cast<std::size_t>(pos);
            const std::string where(positionName(pos));
            const std::string symbol = consonantSymbol(row);
            line("produced", symbol, where, std::to_string(row.produced[p]));
            line("correct", symbol, where, std::to_string(row.correct[p]));
            line("attempts", symbol, where, std::to_string(row.attempts[p]));
        }
    return out;
}

// HTML report. The title, glosses, rule text and symbols pass through htmlEscaped, while the
// formatted values, counts and word lists are inserted as they are.
std::string analysisHtml(const SampleAnalysis& a, const std::string& title) {
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Analysis of " +
                      htmlEscaped(title) +
                      "</title>\n<style>\n"
                      "body { font-family: 'Liberation Sans', Arial, sans-serif; }\n"
                      "table { border-collapse: collapse; margin-bottom: 1em; }\n"
                      "th, td { border: 1px solid #888; padding: 2px 6px; }\n"
                      ".ipa { font-family: 'Doulos SIL', 'Charis SIL', serif; font-size: 14pt; }\n"
                      "td.num { text-align: right; }\n"
                      ".chart th { font-size: 8pt; }\n"
                      ".chart td.ipa { font-size: 11pt; }\n"
                      "</style></head><body>\n<h1>Analysis of " +
                      htmlEscaped(title) + "</h1>\n";

    out += "<h2>Summary</h2>\n<table>\n";
    for (const SummaryRow& row : summaryRows(a))
        out += "<tr><th align=\"left\">" + htmlEscaped(row.label) + "</th><td class=\"num\">" + row.value +
               "</td><td>" + row.counts + "</td></tr>\n";
    out += "</table>\n<h2>Rules</h2>\n<p>" + htmlEscaped(kRuleSetName) + "</p>\n<table>\n";
    for (const AnalysisRule& rule : analysisRules(a))
        out += "<tr><th align=\"left\">" + htmlEscaped(rule.topic) + "</th><td>" + htmlEscaped(rule.rule) +
               "</td><td>" + htmlEscaped(rule.source) + "</td></tr>\n";
    out += "</table>\n";
    if (!a.leftOut.empty()) {
        out += "<h2>Words left out</h2>\n<table>\n<tr><th>Word</th><th>Gloss</th>"
               "<th>Reason</th></tr>\n";
        for (const LeftOutWord& w : a.leftOut)
            out += "<tr><td class=\"num\">" + std::to_string(w.number) + "</td><td>" +
                   htmlEscaped(utf8From1252(w.gloss)) + "</td><td>" + htmlEscaped(w.reason) + "</td></tr>\n";
        out += "</table>\n";
    }

    // The chart covers the full inventory from consonantChart, shaded by how often each slot's
    // sounds were produced.
    const ConsonantChart chart = consonantChart(a);
    out +=
        "<h2>Consonants produced</h2>\n<p>Voiceless left, voiced right; the darker the cell, "
        "the more often the sound was produced.</p>\n"
        "<table class=\"chart\" border=\"1\" cellspacing=\"0\" cellpadding=\"1\">\n<tr><th></th>";
    for (const Place place : chart.places)
        out += "<th colspan=\"2\">" + std::string(placeName(place)) + "</th>";
    out += "</tr>\n";
    for (std::size_t m = 0; m < chart.manners.size(); ++m) {
        out += "<tr><th align=\"left\" style=\"white-space: nowrap\">" +
               std::string(mannerName(chart.manners[m])) + "</th>";
        // Each place gives two cells, voiceless then voiced, matching the colspan of 2 in its
        // header.
        for (std::size_t p = 0; p < chart.places.size(); ++p)
            for (const ChartSlot& slot : chart.slots[m][p]) {
                std::string symbols;
                for (const std::string& s : slot.symbols)
                    symbols += (symbols.empty() ? "" : " ") + s;
                out += "<td class=\"ipa\" align=\"center\" bgcolor=\"" +
                       chartShade(slot.produced, chart.maxProduced) + "\">" + htmlEscaped(symbols);
                // The count subscript appears only for slots with something produced; unproduced
                // slots show their symbols on white.
                if (slot.produced > 0) out += "<sub>" + std::to_string(slot.produced) + "</sub>";
                out += "</td>";
            }
        out += "</tr>\n";
    }
    out += "</table>\n";

    out += "<h2>Consonants by word position</h2>\n<table>\n<tr><th>Consonant</th>"
           "<th>Produced initial</th><th>medial</th><th>final</th>"
           "<th>Correct initial</th><th>medial</th><th>final</th></tr>\n";
    for (const ConsonantRow& row : a.consonants) {
        out += "<tr><td class=\"ipa\">" + htmlEscaped(consonantSymbol(row)) + "</td>";
        // The produced array is in initial, medial, final order, matching the headers.
        for (const int n : row.produced)
            out += "<td class=\"num\">" + std::to_string(n) + "</td>";
        for (const WordPosition pos : kPositions)
            out += "<td class=\"num\">" + accuracyCell(row, pos) + "</td>";
        out += "</tr>\n";
    }
    out += "</table>\n";

    out += "<h2>Error patterns</h2>\n<table>\n<tr><th>Pattern</th><th>Opportunities</th>"
           "<th>Occurrences</th><th>Words</th></tr>\n";
    for (const ProcessResult& p : a.processes)
        out += "<tr><td>" + htmlEscaped(patternLabel(p.name)) + "</td><td class=\"num\">" +
               std::to_string(p.opportunities) + "</td><td class=\"num\">" +
               std::to_string(p.occurrences) + "</td><td>" + wordList(p.words) + "</td></tr>\n";
    out += "</table>\n";

    out += "<h2>Words</h2>\n<table>\n<tr><th>Word</th><th>Gloss</th><th>PCC</th><th>PCC-R</th>"
           "<th>PVC</th><th>PPC</th><th>PWC</th><th>PMLU / target</th><th>Alignment</th></tr>\n";
    for (const WordAnalysis& w : a.words) {
        out += "<tr><td class=\"num\">" + std::to_string(w.number) + "</td><td>" +
               htmlEscaped(utf8From1252(w.gloss)) + "</td>";
        // Six ratio cells in header order: PCC, PCC-R, PVC, PPC, PWC as 1/1 or 0/1, and the
        // child's over the target's PMLU points.
        for (const Ratio& r : {w.pcc, w.pccRevised, w.pvc, w.ppc,
                               Ratio{w.wholeWordCorrect ? 1 : 0, 1}, Ratio{w.pmlu, w.targetPmlu}})
            out += "<td class=\"num\">" + counts(r) + "</td>";
        out += "<td class=\"ipa\">" + htmlEscaped(alignmentText(w)) + "</td></tr>\n";
    }
    out += "</table>\n</body></html>\n";
    return out;
}

} // namespace quenlith
