// The speech engine (PocketSphinx) and the resampler that feeds it (libsamplerate): a library
// the program opens when drafts are first asked for (see app/speech/speech_library.h).
#include "app/speech/speech_library.h"
#include "app/speech/speech_library/speech_library_parts.h"

extern "C" __attribute__((visibility("default"))) const quenlith::SpeechLibrary*
quenlith_speech_library() {
    static const quenlith::SpeechLibrary library = [] {
        quenlith::SpeechLibrary made;
        made.version = quenlith::SpeechLibrary::kVersion;
        made.createEngine = &quenlith::createPocketSphinxEngine;
        made.decodeForSpeech = &quenlith::resampleForSpeech;
        return made;
    }();
    return &library;
}
