#pragma once

#include "app/analysis/analysis.h"

#include <string>
#include <vector>

namespace quenlith {

// The figures as every view of the analysis shows them (UTF-8): percentages to one decimal,
// the two word-level ratios to two, "n/a" when there was nothing to count. Halves round up
// (9/16 = 56.3, 4.125 = 4.13), worked in whole numbers so that no binary fraction tips them.
std::string formatPercent(const Ratio& ratio);
std::string formatMean(const std::optional<double>& value);
// hits / total to two decimals ("n/a" for nothing).
std::string formatQuotient(const Ratio& ratio);

// The severity band of a PCC (Shriberg & Kwiatkowski 1982): over 85 "mild", 65 to 85
// "mild-moderate", 50 to under 65 "moderate-severe", under 50 "severe"; empty for nothing.
std::string severityBand(const Ratio& pcc);

struct SummaryRow {
    std::string key;            // as in the JSON form: "pcc"
    std::string label;          // "PCC (consonants correct)"
    std::string value;          // "86.0" or "6.39"
    std::string counts;         // "92/107", or empty
    std::optional<Ratio> ratio; // the counts behind the value, when it has them
    bool isText = false;        // a word, not a number ("mild")
};
std::vector<SummaryRow> summaryRows(const SampleAnalysis& analysis);

// The definitions the analysis follows, each with its source, as every report names them.
struct AnalysisRule {
    std::string topic;
    std::string rule;
    std::string source;
};
extern const char* const kRuleSetName;
std::vector<AnalysisRule> analysisRules(const SampleAnalysis& analysis);

// A word's alignment, UTF-8: "k→t ʊ k→t i"; a sound left out shows "k→–", one added "+j".
std::string alignmentText(const WordAnalysis& word);

// The words behind one measure of the summary (its key, as summaryRows gives it): every
// analysed word with its share of the count ("2/3"), in the sample's order. Empty for a key
// without counts.
struct MeasureWord {
    int number = 0;
    std::string gloss; // UTF-8
    std::string counts;
    std::string alignment;
};
std::vector<MeasureWord> measureWords(const SampleAnalysis& analysis, const std::string& key);

// "final consonant deletion" for "final_consonant_deletion".
std::string patternLabel(const std::string& name);
// Word numbers joined by ", ".
std::string wordList(const std::vector<int>& words);

// A consonant's symbol in Unicode IPA (UTF-8).
std::string consonantSymbol(const ConsonantRow& row);

// The consonant chart: places across, manners down, each cell split into voiceless and voiced.
// Every consonant of the phonetic inventory has its slot; so do sounds of the sample outside it.
struct ChartSlot {
    std::vector<std::string> symbols; // UTF-8
    int produced = 0;                 // how often the child produced these sounds
};
struct ConsonantChart {
    std::vector<Place> places;
    std::vector<Manner> manners;
    // slots[manner][place][0 voiceless, 1 voiced]
    std::vector<std::vector<std::array<ChartSlot, 2>>> slots;
    int maxProduced = 0;
};
ConsonantChart consonantChart(const SampleAnalysis& analysis);
// The shade of a chart cell as "#rrggbb": white for none, deepening with the count.
std::string chartShade(int count, int maxCount);

// "3/4", or "–" when the consonant was never a target there.
std::string accuracyCell(const ConsonantRow& row, WordPosition position);

std::string analysisText(const SampleAnalysis& analysis, const std::string& title);
// One JSON object whose top-level keys are the measures' names.
std::string analysisJson(const SampleAnalysis& analysis);
// Rows of section, item, field, value, with a header row; CR LF line ends.
std::string analysisCsv(const SampleAnalysis& analysis);
// A complete HTML page with the summary, the consonant chart, accuracy by position and the
// error patterns; IPA in Doulos SIL.
std::string analysisHtml(const SampleAnalysis& analysis, const std::string& title);

} // namespace quenlith
