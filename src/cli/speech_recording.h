#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

class RecordingDecoder;
struct CommandLine;
struct SampleDocument;

// What the commands that hear a sample's recording (transcribe, refine-segments) share.

// A wrong command line of `command`: the message on `err` with the hint to its usage. Returns
// the exit status for it.
int speechUsageError(std::ostream& err, std::string_view command, const std::string& message);

// The words a command works on (--words N-M: first and last number; without it, from 1 to the
// last word, last 0) and the one sample file it names.
struct SpeechCommandWords {
    int firstNumber = 1;
    int lastNumber = 0;
    std::string file;
};
// Read from the parsed command line of `command`; nothing, after speechUsageError, when
// --words is not a range or the line does not name exactly one file.
std::optional<SpeechCommandWords> speechCommandWords(const CommandLine& line,
                                                     std::string_view command, std::ostream& err);

// The recording of `sample` (read from `file`) at the speech engine's rate, in `audio`; false,
// with the reason on `err`, when the sample has no recording, the speech model is missing or
// the recording cannot be decoded.
bool recordingForSpeech(const SampleDocument& sample, const std::string& file,
                        RecordingDecoder& decoder, const std::string& modelFolder,
                        std::vector<std::int16_t>* audio, std::ostream& err);

} // namespace quenlith
