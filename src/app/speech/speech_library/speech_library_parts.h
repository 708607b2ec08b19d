#pragma once

#include "app/speech/speech_engine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quenlith {

class RecordingDecoder;

// The parts of the speech library (libquenlith-speech.so) that its entry hands out.

// The engine over the model in `modelFolder`, whose files SpeechEngine::create has found;
// nothing, with `error`, when PocketSphinx cannot load it.
SpeechEngine* createPocketSphinxEngine(const std::string& modelFolder, std::string* error);

// The recording decoded and resampled to the engine's 16 kHz mono with libsamplerate.
bool resampleForSpeech(RecordingDecoder& decoder, const std::string& path,
                       std::vector<std::int16_t>* samples, std::string* error);

} // namespace quenlith
