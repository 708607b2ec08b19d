#include "cli/speech_recording.h"

#include "app/speech/draft_transcription.h"
#include "app/speech/speech_engine.h"
#include "kt/sample_document.h"

#include <ostream>

namespace quenlith {

bool recordingForSpeech(const SampleDocument& sample, const std::string& file,
                        RecordingDecoder& decoder, const std::string& modelFolder,
                        std::vector<std::int16_t>* audio, std::ostream& err) {
    if (sample.recordingPath.empty()) {
        err << "quenlith-cli: " << file << " has no recording\n";
        return false;
    }
    if (std::string missing = missingSpeechModel(modelFolder); !missing.empty()) {
        err << "quenlith-cli: " << missing << '\n';
        return false;
    }
    std::string reason;
    if (!decodeForSpeech(decoder, sample.recordingPath, audio, &reason)) {
        err << "quenlith-cli: " << sample.recordingPath << ": " << reason << '\n';
        return false;
    }
    return true;
}

} // namespace quenlith
