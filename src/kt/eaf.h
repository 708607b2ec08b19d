#pragma once

#include "kt/interchange.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// ELAN's annotation document (EAF 3.0): the segmented words as time-aligned annotations.

// Text as XML 1.0 holds it in an attribute value or between tags: & < > " ' as entities, tab
// and line breaks as character references (a parser would turn them into blanks otherwise).
// Characters XML 1.0 cannot hold at all (the other control characters, U+FFFE, U+FFFF, bytes
// that are not UTF-8) become U+FFFD; `replaced` tells whether any did.
std::string xmlEscaped(std::string_view utf8, bool* replaced = nullptr);

// A path as a URL: bytes other than letters, digits, - . _ ~ and / are percent-encoded.
std::string percentEncoded(std::string_view path);

struct EafMedia {
    std::string url;         // file:///...
    std::string relativeUrl; // relative to the document's folder; empty when unknown
    std::string mimeType;
};

// The recording at the absolute `recordingPath`, seen from a document in `documentFolder`
// (empty: no relative URL).
EafMedia eafMediaFor(const std::string& recordingPath, const std::string& documentFolder);

// One tier per field (Gloss, Target, Transcription, and Code when a segmented word has one),
// each word that has a segment an annotation on each tier where its text is not empty.
// Texts that XML could not hold go to `problems` as "word N's Gloss ..." lines.
std::string writeEaf(const std::vector<InterchangeWord>& words,
                     const std::optional<EafMedia>& media, const std::string& dateTime,
                     std::vector<std::string>* problems);

} // namespace quenlith
