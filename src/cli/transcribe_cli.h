#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quenlith {

class RecordingDecoder;

// quenlith-cli transcribe [--words N-M] [--format text|json|tsv] [--threads N] FILE.qen
// Drafts a transcription of each word that has a segment, from the sample's recording: the
// draft, its confidence and the next best productions; words left out are listed as skipped.
// `modelFolder` is the speech model's folder.
int runTranscribeCommand(const std::vector<std::string>& args, RecordingDecoder& decoder,
                         const std::string& modelFolder, std::ostream& out, std::ostream& err);

} // namespace quenlith
