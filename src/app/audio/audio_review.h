#pragma once

#include <string>
#include <string_view>

namespace quenlith {

struct Quenlith;

// Audio review commands.
void openAudioFile(Quenlith& q); // SelectAudioFile
// Opens a chosen recording in the device and shows the audio controls.
void openRecording(Quenlith& q, const std::string& path);
void closeAudioFile(Quenlith& q); // CloseAudioFile
void playAudio(Quenlith& q);      // play
void stopAudio(Quenlith& q);      // StopWav
void audioToStart(Quenlith& q);   // previous
void reviewAudio(Quenlith& q);    // Review, F7
void advanceAudio(Quenlith& q);   // Advance, F8
// The device's periodic status report: the time display.
void audioStatusUpdate(Quenlith& q);
// Time entry: a click on ElapsedTime, a change of the time box, Enter in it.
void elapsedTimeClicked(Quenlith& q);
void timeBoxChanged(Quenlith& q);
void timeBoxEnter(Quenlith& q);
// hideit: hides or shows the Transcription field.
void hideTranscription(Quenlith& q);

// m:ss.d of a time in milliseconds.
std::string timeText(long long ms);
// The start a typed time asks for, in milliseconds ("1:30" -> 90000), or kNotATime for a text
// that is no time ("abc", "90"): a start before the recording, which Play refuses.
inline constexpr long long kNotATime = -1;
long long typedTimeMs(std::string_view text);

} // namespace quenlith
