#pragma once

#include "app/analysis/analysis_report.h"

#include <string>

namespace quenlith {

// The consonant chart in words, for a screen reader: the consonants produced with how often,
// then those never produced. "Produced: p 12, b 3, t d 5. Not produced: ð, ʒ." (UTF-8)
std::string consonantChartSummary(const ConsonantChart& chart);

} // namespace quenlith
