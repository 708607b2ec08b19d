#pragma once

#include "app/analysis/agreement.h"

#include <string>
#include <vector>

namespace quenlith {

// A figure of the agreement as every view shows it.
struct AgreementFigure {
    std::string key;       // "segment_agreement"
    std::string countsKey; // "segments": with _agreeing and _compared, the keys of the counts
    std::string label;     // "Segment agreement"
    std::string unit;      // "places", for "8 of 10 places"
    std::string value;     // "80.0", or "n/a"
    int agreeing = 0;
    int compared = 0;
};
std::vector<AgreementFigure> agreementFigures(const Agreement& agreement);

// A segment in Unicode IPA (UTF-8), or "∅" for nothing.
std::string placeSymbol(const ComparedWord& word, int first, int second, bool firstSide);
// A place that differs as "ɔ / ɑ", the first transcription's side first.
std::string placeText(const ComparedWord& word, const AgreementPlace& place);
// The places of a word that differ, numbered from 1 in the alignment: "2: ɔ / ɑ; 4: ∅ / t".
std::string differingPlacesText(const ComparedWord& word);
// One side of a word in IPA as HTML, the places that differ in <mark> (nothing shown as ∅).
std::string markedIpaHtml(const ComparedWord& word, bool firstSide);
// The words that disagree, in word order.
std::vector<const ComparedWord*> disagreements(const Agreement& agreement);

// The agreement in each form; the file names head the text and the page and are fields of
// the JSON object. All UTF-8; CSV rows end with CR LF.
std::string agreementText(const Agreement& a, const std::string& first, const std::string& second);
std::string agreementJson(const Agreement& a, const std::string& first, const std::string& second);
std::string agreementCsv(const Agreement& a, const std::string& first, const std::string& second);
std::string agreementHtml(const Agreement& a, const std::string& first, const std::string& second);

} // namespace quenlith
