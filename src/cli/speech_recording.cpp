/*
 * Holds helpers shared by the speech commands. They format usage errors, read --words together
 * with the single sample file, and fetch a sample's decoded audio. Before decoding, they check the
 * recording path, then the model folder, then the speech library. Each check reports the first
 * problem it finds on `err` and returns failure, so the caller only has to return its exit status.
 */
#include "cli/speech_recording.h"

#include "app/speech/draft_transcription.h"
#include "app/speech/speech_engine.h"
#include "app/speech/speech_library.h"
#include "cli/command_options.h"
#include "kt/sample_document.h"

#include <ostream>
#include <tuple>

namespace quenlith {

namespace {
// Exit status 2, matching every command's argument errors.
constexpr int kUsageFailed = 2; // as for every command's wrong arguments
} // namespace

// Returns the exit status so callers can write `return speechUsageError(...)`.
int speechUsageError(std::ostream& err, std::string_view command, const std::string& message) {
    err << "quenlith-cli: " << message << "\nTry 'quenlith-cli " << command << " --help'.\n";
    return kUsageFailed;
}

std::optional<SpeechCommandWords> speechCommandWords(const CommandLine& line,
                                                     std::string_view command, std::ostream& err) {
    SpeechCommandWords words;
    // Without --words, firstNumber and lastNumber keep SpeechCommandWords' defaults.
    if (const auto value = line.value("--words")) {
        const auto range = wordRange(*value);
        if (!range) {
            // The message is printed here, so the caller just returns failure on nullopt.
            speechUsageError(err, command, "--words takes N-M with 1 <= N <= M, not " + *value);
            return std::nullopt;
        }
        std::tie(words.firstNumber, words.lastNumber) = *range;
    }
    // Exactly one sample file must remain after the options.
    if (line.files.size() != 1) {
        speechUsageError(err, command, "name one sample file (FILE.qen)");
        return std::nullopt;
    }
    words.file = line.files[0];
    return words;
}

bool recordingForSpeech(const SampleDocument& sample, const std::string& file,
                        RecordingDecoder& decoder, const std::string& modelFolder,
                        std::vector<std::int16_t>* audio, std::ostream& err) {
    // Checks run from the cheapest to the decode itself, and each failure prints one line and
    // stops before the rest.
    if (sample.recordingPath.empty()) {
        err << "quenlith-cli: " << file << " has no recording\n";
        return false;
    }
    if (std::string missing = missingSpeechModel(modelFolder); !missing.empty()) {
        err << "quenlith-cli: " << missing << '\n';
        return false;
    }
    std::string reason;
    // What is wrong first: without the library no recording can be heard.
    if (!speechLibrary(&reason)) {
        err << "quenlith-cli: " << reason << " The recording " << sample.recordingPath
            << " cannot be heard without it.\n";
        return false;
    }
    // On success `audio` holds the decoded samples that the speech engine works on.
    if (!decodeForSpeech(decoder, sample.recordingPath, audio, &reason)) {
        err << "quenlith-cli: " << sample.recordingPath << ": " << reason << '\n';
        return false;
    }
    return true;
}

} // namespace quenlith
