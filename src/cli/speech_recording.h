#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace quenlith {

class RecordingDecoder;
struct SampleDocument;

// The recording of `sample` (read from `file`) at the speech engine's rate, in `audio`; false,
// with the reason on `err`, when the sample has no recording, the speech model is missing or
// the recording cannot be decoded.
bool recordingForSpeech(const SampleDocument& sample, const std::string& file,
                        RecordingDecoder& decoder, const std::string& modelFolder,
                        std::vector<std::int16_t>* audio, std::ostream& err);

} // namespace quenlith
