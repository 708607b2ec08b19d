#include "app/analysis/analysis_report.h"

#include "core/cp1252.h"
#include "phonetic/ipa_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace quenlith {

namespace {

constexpr WordPosition kPositions[] = {WordPosition::Initial, WordPosition::Medial,
                                       WordPosition::Final};

std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string counts(const Ratio& r) {
    return std::to_string(r.hits) + "/" + std::to_string(r.total);
}

std::string jsonNumber(const std::string& formatted) {
    return formatted == "n/a" ? "null" : formatted;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string html(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string voicingName(Voicing v) {
    return v == Voicing::Voiceless ? "voiceless" : v == Voicing::Voiced ? "voiced" : "";
}

std::string codesHex(const std::string& codes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : codes) {
        if (!out.empty()) out += ' ';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}

// The opening fields of a consonant's object in the JSON form.
std::string jsonConsonant(const ConsonantRow& row) {
    return "{\"symbol\": " + jsonString(consonantSymbol(row)) +
           ", \"codes\": " + jsonString(codesHex(row.bases)) +
           ", \"place\": " + jsonString(std::string(placeName(row.place))) +
           ", \"manner\": " + jsonString(std::string(mannerName(row.manner))) +
           ", \"voicing\": " + jsonString(voicingName(row.voicing));
}

int total(const std::array<int, kPositionCount>& v) {
    return v[0] + v[1] + v[2];
}

std::string padded(const std::string& text, std::size_t width) {
    // Pads by characters, not bytes, so IPA symbols line up.
    std::size_t chars = 0;
    for (const unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    return text + std::string(width > chars ? width - chars : 1, ' ');
}

} // namespace

std::string chartShade(int count, int max) {
    if (count == 0 || max == 0) return "#ffffff";
    const double f = 0.25 + 0.75 * count / max;
    const auto channel = [f](int full) {
        return static_cast<int>(std::lround(255 - (255 - full) * f));
    };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", channel(0x4a), channel(0x7f),
                  channel(0xc9));
    return buffer;
}

std::string formatPercent(const Ratio& ratio) {
    const auto p = ratio.percent();
    return p ? fixed(*p, 1) : "n/a";
}

std::string formatMean(const std::optional<double>& value) {
    return value ? fixed(*value, 2) : "n/a";
}

std::vector<SummaryRow> summaryRows(const SampleAnalysis& a) {
    return {
        {"pcc", "PCC (consonants correct)", formatPercent(a.pcc), counts(a.pcc)},
        {"pcc_r", "PCC-R (distortions counted correct)", formatPercent(a.pccRevised),
         counts(a.pccRevised)},
        {"pvc", "PVC (vowels correct)", formatPercent(a.pvc), counts(a.pvc)},
        {"ppc", "PPC (all segments correct)", formatPercent(a.ppc), counts(a.ppc)},
        {"pwc", "PWC (whole words correct)", formatPercent(a.pwc), counts(a.pwc)},
        {"pmlu", "PMLU (phonological mean length of utterance)", formatMean(a.pmlu), ""},
        {"pwp", "PWP (whole-word proximity)", formatMean(a.pwp), ""},
        {"words_analysed", "Words analysed", std::to_string(a.wordsAnalysed), ""},
        {"words_left_out", "Words left out", std::to_string(a.wordsLeftOut), ""},
    };
}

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

std::string consonantSymbol(const ConsonantRow& row) {
    std::string codes = row.bases;
    if (row.manner == Manner::Trill && codes == "r") codes += '\xDC';
    return utf8FromUtf16(ipaFromCodes(codes));
}

std::string accuracyCell(const ConsonantRow& row, WordPosition position) {
    const auto p = static_cast<std::size_t>(position);
    if (row.attempts[p] == 0) return "\u2013";
    return std::to_string(row.correct[p]) + "/" + std::to_string(row.attempts[p]);
}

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
    for (const char* affricate : {"tS", "dZ"}) {
        const PhoneSegment s = segmentsOf(affricate)[0];
        ConsonantRow row;
        row.bases = s.bases;
        row.place = s.place;
        row.manner = s.manner;
        row.voicing = s.voicing;
        rows.push_back(row);
    }
    for (const ConsonantRow& row : a.consonants) {
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const ConsonantRow& r) {
            return r.bases == row.bases && r.manner == row.manner && r.voicing == row.voicing;
        });
        if (same != rows.end())
            *same = row;
        else
            rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ConsonantRow& x, const ConsonantRow& y) {
        return x.bases.size() < y.bases.size();
    });
    for (const ConsonantRow& row : rows) {
        if (row.place == Place::None || row.manner == Manner::None) continue;
        ChartSlot& slot = chart.slots[static_cast<std::size_t>(row.manner) - 1]
                                     [static_cast<std::size_t>(row.place) - 1]
                                     [row.voicing == Voicing::Voiced ? 1 : 0];
        slot.symbols.push_back(consonantSymbol(row));
        slot.produced += total(row.produced);
        chart.maxProduced = std::max(chart.maxProduced, slot.produced);
    }
    return chart;
}

std::string analysisText(const SampleAnalysis& a, const std::string& title) {
    std::string out = "Analysis of " + title + "\n\n";
    for (const SummaryRow& row : summaryRows(a)) {
        out += padded(row.label, 48) + row.value;
        if (!row.counts.empty()) out += "  (" + row.counts + ")";
        out += "\n";
    }
    out += "\n" + padded("Error pattern", 30) + padded("Opportunities", 15) +
           padded("Occurrences", 13) + "Words\n";
    for (const ProcessResult& p : a.processes)
        out += padded(patternLabel(p.name), 30) + padded(std::to_string(p.opportunities), 15) +
               padded(std::to_string(p.occurrences), 13) + wordList(p.words) + "\n";

    out += "\n" + padded("Consonant", 11) + padded("Produced: initial", 19) + padded("medial", 8) +
           padded("final", 7) + padded("Correct: initial", 18) + padded("medial", 8) + "final\n";
    for (const ConsonantRow& row : a.consonants) {
        out += padded(consonantSymbol(row), 11) + padded(std::to_string(row.produced[0]), 19) +
               padded(std::to_string(row.produced[1]), 8) +
               padded(std::to_string(row.produced[2]), 7);
        out += padded(accuracyCell(row, WordPosition::Initial), 18) +
               padded(accuracyCell(row, WordPosition::Medial), 8) +
               accuracyCell(row, WordPosition::Final) + "\n";
    }
    return out;
}

std::string analysisJson(const SampleAnalysis& a) {
    std::string out = "{\n";
    for (const SummaryRow& row : summaryRows(a))
        out += "  " + jsonString(row.key) + ": " + jsonNumber(row.value) + ",\n";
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
    }
    for (const ProcessResult& p : a.processes) {
        line("process", p.name, "opportunities", std::to_string(p.opportunities));
        line("process", p.name, "occurrences", std::to_string(p.occurrences));
        std::string words;
        for (const int w : p.words)
            words += (words.empty() ? "" : " ") + std::to_string(w);
        line("process", p.name, "words", words);
    }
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

std::string analysisHtml(const SampleAnalysis& a, const std::string& title) {
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Analysis of " +
                      html(title) +
                      "</title>\n<style>\n"
                      "body { font-family: 'Liberation Sans', Arial, sans-serif; }\n"
                      "table { border-collapse: collapse; margin-bottom: 1em; }\n"
                      "th, td { border: 1px solid #888; padding: 2px 6px; }\n"
                      ".ipa { font-family: 'Doulos SIL', 'Charis SIL', serif; font-size: 14pt; }\n"
                      "td.num { text-align: right; }\n"
                      ".chart th { font-size: 8pt; }\n"
                      ".chart td.ipa { font-size: 11pt; }\n"
                      "</style></head><body>\n<h1>Analysis of " +
                      html(title) + "</h1>\n";

    out += "<h2>Summary</h2>\n<table>\n";
    for (const SummaryRow& row : summaryRows(a))
        out += "<tr><th align=\"left\">" + html(row.label) + "</th><td class=\"num\">" + row.value +
               "</td><td>" + row.counts + "</td></tr>\n";
    out += "</table>\n";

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
        for (std::size_t p = 0; p < chart.places.size(); ++p)
            for (const ChartSlot& slot : chart.slots[m][p]) {
                std::string symbols;
                for (const std::string& s : slot.symbols)
                    symbols += (symbols.empty() ? "" : " ") + s;
                out += "<td class=\"ipa\" align=\"center\" bgcolor=\"" +
                       chartShade(slot.produced, chart.maxProduced) + "\">" + html(symbols);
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
        out += "<tr><td class=\"ipa\">" + html(consonantSymbol(row)) + "</td>";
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
        out += "<tr><td>" + html(patternLabel(p.name)) + "</td><td class=\"num\">" +
               std::to_string(p.opportunities) + "</td><td class=\"num\">" +
               std::to_string(p.occurrences) + "</td><td>" + wordList(p.words) + "</td></tr>\n";
    out += "</table>\n</body></html>\n";
    return out;
}

} // namespace quenlith
