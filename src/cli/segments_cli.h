#pragma once

#include "kt/config_files.h"
#include "kt/interchange.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace quenlith {

class RecordingDecoder;
struct SampleDocument;

// quenlith-cli segments [--kt DIR] FILE.qen
// One line per word that has a segment: number, gloss, start and end in seconds with three
// decimals, tab-separated. `args` are the arguments after the command's name.
int runSegmentsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// quenlith-cli segment [--kt DIR] --audio REC [--from N] [--min-pause MS] [--min-speech MS]
//                      [--write] FILE.qen
// Proposes segments from the recording's pauses for the words from N on (words that have a
// segment keep it), prints them as `segments` does, and with --write stores them in the
// sample's segment file.
// quenlith-cli segment [--kt DIR] --textgrid GRID.TextGrid [--tier NAME] [--write] FILE.qen
// Takes the segments from a TextGrid's first interval tier (or the one named), its labelled
// intervals paired in order with the words by Gloss; what pairs with no word is listed on
// `err`. Nothing is written when no interval pairs.
int runSegmentCommand(const std::vector<std::string>& args, RecordingDecoder& decoder,
                      std::ostream& out, std::ostream& err);

// quenlith-cli export --format textgrid|eaf|chat [--kt DIR] [--language eng|spa] FILE.qen
// The sample's words as a Praat TextGrid (Gloss, Target, Transcription and Code tiers, as long
// as the recording, or as the last segment's end when the recording cannot be decoded), an
// ELAN document of the same tiers, or a CHAT transcript. What the document leaves out is
// listed on `err`; what keeps it from being written too, with exit status 2.
struct InterchangeOptions {
    InterchangeFormat format = InterchangeFormat::TextGrid;
    // Where the document goes (-o); empty: standard output, read as beside the sample.
    std::string outputPath;
    // The sample's language; nothing: Spanish when a Target holds a sound only Spanish uses.
    std::optional<bool> spanish;
    CodeTable codes;
    std::string dateTime; // the document's date, as xsd:dateTime
};
int runInterchangeExport(const std::string& samplePath, const InterchangeOptions& options,
                         RecordingDecoder& decoder, std::ostream& out, std::ostream& err);

// The sample at `path` with the segments of the segment file beside it; false, with the
// reason on `err`, when either cannot be read.
bool loadSegmentedSample(const std::string& path, SampleDocument* sample, std::ostream& err);

} // namespace quenlith
