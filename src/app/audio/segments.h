#pragma once

#include "app/audio/recording.h"
#include "kt/sample_document.h"

#include <string>
#include <utility>
#include <vector>

namespace quenlith {

struct Quenlith;

// The recording linked to the words: each word's segment, the waveform strip's play
// position and selection, and spans proposed from the recording's pauses.

// Segments proposed for words: the word's index and its span.
using SegmentAssignment = std::vector<std::pair<int, Segment>>;

// Assigns stretches of speech in order to the words from `fromIndex` on. Words that have a
// segment keep it, and later words only take stretches after it; deleted and empty words
// take none.
SegmentAssignment assignStretches(const SampleDocument& sample, int fromIndex,
                                  const std::vector<Segment>& stretches);

// Sample file hooks: the segment file beside the sample is read after the sample opened and
// written after it was saved.
void loadSegmentsBeside(Quenlith& q);
void saveSegmentsBeside(Quenlith& q);
// A new sample starts without segments.
void forgetSegments(Quenlith& q);

// Audio hooks. mayOpenRecording asks before a recording other than the segments' own is
// opened; recordingOpened decodes it for the strip and the pause finder.
bool mayOpenRecording(Quenlith& q, const std::string& path);
void recordingOpened(Quenlith& q, const std::string& path);
void recordingClosed(Quenlith& q);
// Every status report: the play position follows the device; a word played alone stops at
// its end.
void followPlayback(Quenlith& q);
// A word with a segment, when shown, puts the play position at its start.
void followSegment(Quenlith& q);
// The one play position that the strip, the time display, Play, F7 and F8 share: where the
// device is while it plays, where the user put it (a click, a word's segment) otherwise.
long long playPosition(Quenlith& q);
void setPlayPosition(Quenlith& q, long long ms);

// Keys: F9 sets the shown word's segment to the selection (without one: its start at the
// play position), Shift+F9 its end at the play position, F11 plays it.
bool isSegmentKey(int keyCode);
void segmentKey(Quenlith& q, int keyCode, int shift);
void setSegmentStart(Quenlith& q);
void setSegmentEnd(Quenlith& q);
void playWordSegment(Quenlith& q);

// The waveform strip: a click moves the play position, a drag selects a span, a drag that
// starts on a segment's edge moves that edge.
void stripClicked(Quenlith& q, long long ms);
void stripSelected(Quenlith& q, long long fromMs, long long toMs);
// Moves the start (or end) of word `index`'s segment to `ms`: never past its other edge, the
// recording's ends or a neighbouring segment.
void moveSegmentEdge(Quenlith& q, int index, bool end, long long ms);

// Propose segments from pauses: the proposal for the words from the shown one on, and
// taking it.
struct SegmentProposal {
    SegmentAssignment words;
    int stretches = 0; // stretches of speech found in the whole recording
};
// False, with a message, when no recording is open.
bool proposeSegments(Quenlith& q, const PauseSettings& settings, SegmentProposal* proposal);
void acceptProposal(Quenlith& q, const SegmentProposal& proposal);

// Save word clips: each word's segment as a WAV clip where the word display looks for it.
// `writeClip` writes one clip file (the platform's audio code does it); it returns false with
// a reason when it cannot.
using ClipWriter = std::function<bool(const std::string& recording, const Segment& span,
                                      const std::string& clipPath, std::string* error)>;
void saveWordClips(Quenlith& q, const ClipWriter& writeClip);

} // namespace quenlith
