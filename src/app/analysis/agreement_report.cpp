/*
 * Renders an Agreement between two transcriptions as plain text, JSON, CSV or HTML. Every form
 * takes its figures from agreementFigures, so all four share the same five keys, labels, units and
 * formatted values in one order. Each form then lists the disagreeing words from disagreements,
 * followed by the words that were not compared. Phonetic codes become Unicode IPA, and glosses are
 * converted from CP1252 to UTF-8, before anything is written. The place helpers look segments up
 * by the two alignment indices of an AgreementPlace, where a negative index stands for no segment
 * on that side.
 */
#include "app/analysis/agreement_report.h"

#include "app/analysis/report_text.h"

#include "core/cp1252.h"
#include "phonetic/ipa_map.h"

#include <cstdio>

namespace quenlith {

namespace {

// The symbol shown for the side of a place that has no segment.
const char* const kNothing = "\u2205"; // ∅

std::string ipaOf(const std::string& codes) {
    return utf8FromUtf16(ipaFromCodes(codes));
}

std::string glossOf(const std::string& gloss) {
    return utf8From1252(gloss);
}

// A figure value is either a number as text or "n/a". JSON writes "n/a" as null and writes every
// other value bare, as a number.
std::string jsonPercent(const std::string& value) {
    return value == "n/a" ? "null" : value;
}

// The gloss a word that was not compared is listed with, and the second's when they differ.
std::string notComparedGloss(const NotComparedWord& w) {
    std::string gloss = glossOf(w.gloss);
    // The second gloss is appended only for a gloss mismatch, giving for example "cat / hat".
    if (w.reason == NotComparedReason::GlossDiffers) gloss += " / " + glossOf(w.secondGloss);
    return gloss;
}

} // namespace

std::vector<AgreementFigure> agreementFigures(const Agreement& a) {
    const auto figure = [](const char* key, const char* countsKey, const char* label,
                           const char* unit, const Ratio& r) {
        // Each figure keeps its Ratio's hits and total beside the formatted percent. All reports
        // list the figures in the order below: words, segments, consonants, vowels, features.
        return AgreementFigure{key, countsKey, label, unit, agreementPercent(r), r.hits, r.total};
    };
    return {
        figure("word_agreement", "words", "Word agreement", "words", a.words),
        figure("segment_agreement", "segments", "Segment agreement", "places", a.segments),
        figure("consonant_agreement", "consonants", "Consonant agreement", "places", a.consonants),
        figure("vowel_agreement", "vowels", "Vowel agreement", "places", a.vowels),
        figure("feature_agreement", "features", "Feature agreement", "features", a.features),
    };
}

std::string placeSymbol(const ComparedWord& word, int first, int second, bool firstSide) {
    // A negative index for the chosen side gives ∅. Otherwise the index must be within that side's
    // segments, because it is used without a check.
    const int index = firstSide ? first : second;
    if (index < 0) return kNothing;
    const auto& segments = firstSide ? word.firstSegments : word.secondSegments;
    return ipaOf(segments[static_cast<std::size_t>(index)].codes);
}

std::string placeText(const ComparedWord& word, const AgreementPlace& place) {
    return placeSymbol(word, place.first, place.second, true) + " / " +
           placeSymbol(word, place.first, place.second, false);
}

std::string differingPlacesText(const ComparedWord& word) {
    std::string out;
    // Places are numbered across all places, agreeing ones included, so "3: ∅ / t" is the third
    // place of the alignment even when places 1 and 2 are not listed.
    for (std::size_t i = 0; i < word.places.size(); ++i) {
        if (word.places[i].agrees) continue;
        if (!out.empty()) out += "; ";
        out += std::to_string(i + 1) + ": " + placeText(word, word.places[i]);
    }
    return out;
}

std::string markedIpaHtml(const ComparedWord& word, bool firstSide) {
    std::string out;
    for (const AgreementPlace& place : word.places) {
        // The symbol is escaped before it is wrapped, so only the mark tags are markup. Each place
        // adds one symbol to each side, which keeps the marks of the two sides in step.
        const std::string symbol = htmlEscaped(placeSymbol(word, place.first, place.second, firstSide));
        out += place.agrees ? symbol : "<mark>" + symbol + "</mark>";
    }
    return out;
}

// The pointers point into a.compared and stay valid only while that vector is alive and unchanged.
std::vector<const ComparedWord*> disagreements(const Agreement& a) {
    std::vector<const ComparedWord*> out;
    for (const ComparedWord& w : a.compared)
        if (!w.agrees) out.push_back(&w);
    return out;
}

std::string agreementText(const Agreement& a, const std::string& first, const std::string& second) {
    std::string out =
        "Agreement between two transcriptions\nFirst:  " + first + "\nSecond: " + second + "\n\n";
    // Each figure line pads the label to 22 columns and the value to 7, then adds the counts in
    // brackets with the figure's unit.
    for (const AgreementFigure& f : agreementFigures(a))
        out += padded(f.label, 22) + padded(f.value, 7) + "(" + std::to_string(f.agreeing) +
               " of " + std::to_string(f.compared) + " " + f.unit + ")\n";

    const auto differing = disagreements(a);
    out += "\nDisagreements: " + std::to_string(differing.size()) + "\n";
    // The column headings appear only when at least one word disagrees.
    if (!differing.empty()) {
        out += padded("Word", 6) + padded("Gloss", 16) + padded("First", 16) +
               padded("Second", 16) + "Places that differ\n";
        for (const ComparedWord* w : differing)
            out += padded(std::to_string(w->number), 6) + padded(glossOf(w->gloss), 16) +
                   padded(ipaOf(w->first), 16) + padded(ipaOf(w->second), 16) +
                   differingPlacesText(*w) + "\n";
    }
    // This section is written even when it is empty, with a count of 0.
    out += "\nNot compared: " + std::to_string(a.notCompared.size()) + "\n";
    for (const NotComparedWord& w : a.notCompared)
        out += padded(std::to_string(w.number), 6) + padded(notComparedGloss(w), 16) +
               notComparedText(w) + "\n";
    return out;
}

std::string agreementJson(const Agreement& a, const std::string& first, const std::string& second) {
    std::string out =
        "{\n  \"first\": " + jsonString(first) + ",\n  \"second\": " + jsonString(second) + ",\n";
    for (const AgreementFigure& f : agreementFigures(a)) {
        out += "  \"" + f.countsKey + "_compared\": " + std::to_string(f.compared) + ",\n";
        out += "  \"" + f.countsKey + "_agreeing\": " + std::to_string(f.agreeing) + ",\n";
        // Every figure line ends with a comma, because the disagreements array always follows.
        out += "  \"" + f.key + "\": " + jsonPercent(f.value) + ",\n";
    }
    out += "  \"disagreements\": [";
    bool firstItem = true;
    for (const ComparedWord* w : disagreements(a)) {
        out += firstItem ? "\n" : ",\n";
        firstItem = false;
        out += "    {\"word\": " + std::to_string(w->number) +
               ", \"gloss\": " + jsonString(glossOf(w->gloss)) +
               ", \"first\": " + jsonString(ipaOf(w->first)) +
               ", \"second\": " + jsonString(ipaOf(w->second)) + ", \"places\": [";
        bool firstPlace = true;
        for (std::size_t i = 0; i < w->places.size(); ++i) {
            const AgreementPlace& p = w->places[i];
            if (p.agrees) continue;
            // In JSON, a side with no segment is null rather than ∅.
            const auto side = [&](bool firstSide) {
                const int index = firstSide ? p.first : p.second;
                return index < 0 ? std::string("null")
                                 : jsonString(placeSymbol(*w, p.first, p.second, firstSide));
            };
            out += std::string(firstPlace ? "" : ", ") + "{\"place\": " + std::to_string(i + 1) +
                   ", \"first\": " + side(true) + ", \"second\": " + side(false) + "}";
            firstPlace = false;
        }
        out += "]}";
    }
    // An empty array closes on its own line as "[]", and a filled one closes on a new indented
    // line; firstItem still being true means nothing was written.
    out += firstItem ? "],\n" : "\n  ],\n";
    out += "  \"not_compared\": [";
    firstItem = true;
    for (const NotComparedWord& w : a.notCompared) {
        out += firstItem ? "\n" : ",\n";
        firstItem = false;
        out += "    {\"word\": " + std::to_string(w.number) +
               ", \"gloss\": " + jsonString(glossOf(w.gloss));
        if (w.reason == NotComparedReason::GlossDiffers)
            out += ", \"second_gloss\": " + jsonString(glossOf(w.secondGloss));
        out += ", \"reason\": " + jsonString(notComparedText(w)) + "}";
    }
    // The not_compared array closes the same way and then ends the object.
    out += firstItem ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string agreementCsv(const Agreement& a, const std::string& first, const std::string& second) {
    // The CSV has one row per value, in a long form of section, item, field and value. Every field
    // goes through csvField.
    std::string out = "section,item,field,value\r\n";
    const auto line = [&out](const std::string& section, const std::string& item,
                             const std::string& field, const std::string& value) {
        out += csvField(section) + "," + csvField(item) + "," + csvField(field) + "," +
               csvField(value) + "\r\n";
    };
    // The two file names come first, as rows of the sample section.
    line("sample", "first", "file", first);
    line("sample", "second", "file", second);
    for (const AgreementFigure& f : agreementFigures(a)) {
        line("figure", f.key, "value", f.value);
        line("figure", f.key, "agreeing", std::to_string(f.agreeing));
        line("figure", f.key, "compared", std::to_string(f.compared));
    }
    for (const ComparedWord* w : disagreements(a)) {
        const std::string item = std::to_string(w->number);
        line("disagreement", item, "gloss", glossOf(w->gloss));
        line("disagreement", item, "first", ipaOf(w->first));
        line("disagreement", item, "second", ipaOf(w->second));
        for (std::size_t i = 0; i < w->places.size(); ++i)
            if (!w->places[i].agrees)
                line("disagreement", item, "place " + std::to_string(i + 1),
                     placeText(*w, w->places[i]));
    }
    for (const NotComparedWord& w : a.notCompared) {
        const std::string item = std::to_string(w.number);
        line("not_compared", item, "gloss", glossOf(w.gloss));
        if (w.reason == NotComparedReason::GlossDiffers)
            line("not_compared", item, "second_gloss", glossOf(w.secondGloss));
        line("not_compared", item, "reason", notComparedText(w));
    }
    return out;
}

std::string agreementHtml(const Agreement& a, const std::string& first, const std::string& second) {
    // The file names are escaped for the page title and for the heading paragraph.
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Agreement of " +
                      htmlEscaped(first) + " and " + htmlEscaped(second) +
                      "</title>\n<style>\n"
                      "body { font-family: 'Liberation Sans', Arial, sans-serif; }\n"
                      "table { border-collapse: collapse; margin-bottom: 1em; }\n"
                      "th, td { border: 1px solid #888; padding: 2px 6px; }\n"
                      ".ipa { font-family: 'Doulos SIL', 'Charis SIL', serif; font-size: 14pt; }\n"
                      "td.num { text-align: right; }\n"
                      "mark { background: #ffd966; }\n"
                      "</style></head><body>\n<h1>Agreement between two transcriptions</h1>\n"
                      "<p>First: " +
                      htmlEscaped(first) + "<br>Second: " + htmlEscaped(second) + "</p>\n";

    out += "<h2>Figures</h2>\n<table>\n<tr><th>Figure</th><th>Percent</th><th>Agreeing</th>"
           "<th>Compared</th></tr>\n";
    for (const AgreementFigure& f : agreementFigures(a))
        out += "<tr><th align=\"left\" id=\"" + f.key + "\">" + htmlEscaped(f.label) +
               "</th><td class=\"num\">" + f.value + "</td><td class=\"num\">" +
               std::to_string(f.agreeing) + "</td><td class=\"num\">" + std::to_string(f.compared) +
               " " + f.unit + "</td></tr>\n";
    out += "</table>\n";

    const auto differing = disagreements(a);
    out += "<h2>Disagreements: " + std::to_string(differing.size()) +
           "</h2>\n<p>The places that differ are marked.</p>\n<table>\n<tr><th>Word</th>"
           "<th>Gloss</th><th>First</th><th>Second</th><th>Places that differ</th></tr>\n";
    // The First and Second columns show each side's IPA with differing places marked. The last
    // column repeats those places as numbered text.
    for (const ComparedWord* w : differing)
        out += "<tr><td class=\"num\">" + std::to_string(w->number) + "</td><td>" +
               htmlEscaped(glossOf(w->gloss)) + "</td><td class=\"ipa\">" + markedIpaHtml(*w, true) +
               "</td><td class=\"ipa\">" + markedIpaHtml(*w, false) + "</td><td class=\"ipa\">" +
               htmlEscaped(differingPlacesText(*w)) + "</td></tr>\n";
    out += "</table>\n";

    out += "<h2>Not compared: " + std::to_string(a.notCompared.size()) +
           "</h2>\n<table>\n<tr><th>Word</th><th>Gloss</th><th>Why</th></tr>\n";
    // When the glosses differ, the gloss cell shows both of them.
    for (const NotComparedWord& w : a.notCompared)
        out += "<tr><td class=\"num\">" + std::to_string(w.number) + "</td><td>" +
               htmlEscaped(notComparedGloss(w)) + "</td><td>" + htmlEscaped(notComparedText(w)) + "</td></tr>\n";
    out += "</table>\n</body></html>\n";
    return out;
}

} // namespace quenlith
