#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quenlith {

class RecordingDecoder;

// quenlith-cli segments [--kt DIR] FILE.qen
// One line per word that has a segment: number, gloss, start and end in seconds with three
// decimals, tab-separated. `args` are the arguments after the command's name.
int runSegmentsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// quenlith-cli segment [--kt DIR] --audio REC [--from N] [--min-pause MS] [--min-speech MS]
//                      [--write] FILE.qen
// Proposes segments from the recording's pauses for the words from N on (words that have a
// segment keep it), prints them as `segments` does, and with --write stores them in the
// sample's segment file.
int runSegmentCommand(const std::vector<std::string>& args, RecordingDecoder& decoder,
                      std::ostream& out, std::ostream& err);

} // namespace quenlith
