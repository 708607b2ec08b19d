/*
 * Puts the consonant chart into two sentences for a screen reader, walking its slots in the order
 * the chart is read. Each occupied slot becomes its symbols joined by spaces; one produced at
 * least once adds its count and joins the produced list, the rest join the not-produced list. An
 * empty list reads "none".
 */
#include "app/analysis/chart_summary.h"

#include <vector>

namespace quenlith {

std::string consonantChartSummary(const ConsonantChart& chart) {
    std::vector<std::string> produced, absent;
    // Row by row, as the chart reads: manner, then place, voiceless before voiced.
    for (const auto& manner : chart.slots)
        for (const auto& place : manner)
            for (const ChartSlot& slot : place) {
                // A slot without symbols is a chart cell no consonant fills, and is left out of
                // both lists.
                if (slot.symbols.empty()) continue;
                std::string symbols;
                for (const std::string& symbol : slot.symbols)
                    symbols += (symbols.empty() ? "" : " ") + symbol;
                if (slot.produced > 0)
                    produced.push_back(symbols + " " + std::to_string(slot.produced));
                else
                    absent.push_back(symbols);
            }
    auto joined = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts)
            text += (text.empty() ? "" : ", ") + part;
        return text.empty() ? std::string("none") : text;
    };
    return "Produced: " + joined(produced) + ". Not produced: " + joined(absent) + ".";
}

} // namespace quenlith
