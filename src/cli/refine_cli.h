#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quenlith {

class RecordingDecoder;

// quenlith-cli refine-segments [--words N-M] [--dry-run] FILE.qen
// Moves the boundaries between the segments of words said without a pause to where the speech
// engine hears them, from the words' Targets, and stores them in the sample's segment file
// (not with --dry-run). Prints one line per word that moves: number, gloss, old start and
// end, new start and end in seconds; words left as they were are named on `err`.
// `modelFolder` is the speech model's folder.
int runRefineSegmentsCommand(const std::vector<std::string>& args, RecordingDecoder& decoder,
                             const std::string& modelFolder, std::ostream& out,
                             std::ostream& err);

} // namespace quenlith
