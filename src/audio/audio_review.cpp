/*
 * Audio review commands over the program state. Every function here has an empty body: timeText
 * returns an empty string and typedTimeMs returns 0.
 */
#include "audio/audio_review.h"

namespace quenlith {

// PENDING: replaced by audio review.
void openAudioFile(Quenlith&) {}
void closeAudioFile(Quenlith&) {}
void playAudio(Quenlith&) {}
void stopAudio(Quenlith&) {}
void audioToStart(Quenlith&) {}
void reviewAudio(Quenlith&) {}
void advanceAudio(Quenlith&) {}
void audioStatusUpdate(Quenlith&) {}
void elapsedTimeClicked(Quenlith&) {}
void text1Changed(Quenlith&) {}
void text1Enter(Quenlith&) {}
void hideTranscription(Quenlith&) {}
std::string timeText(long long) { return {}; }
long long typedTimeMs(std::string_view) { return 0; }

} // namespace quenlith
