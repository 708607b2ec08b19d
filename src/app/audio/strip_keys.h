#pragma once

#include "app/audio/strip_view.h"

#include <string>

namespace quenlith {

struct Quenlith;

// The waveform strip worked from the keyboard: Left and Right move the play position by a
// step (a twentieth of the stretch on show), Shift with them extends the selection from where
// it started, Home and End go to the ends of the recording, + and - zoom around the play
// position.
enum class StripKey { Left, Right, Home, End, ZoomIn, ZoomOut };

// Where a selection made by keys started and where its moving end is now; a selection made
// otherwise (a drag) is taken over from its start.
struct StripCaret {
    long long anchorMs = -1;
    long long headMs = -1;
};

// Acts on the key and keeps the play position (or the selection's moving end) on show.
// False when there is no recording to act on.
bool stripKey(Quenlith& q, StripView& view, StripCaret& caret, StripKey key, bool extend);

// The strip in words, for a screen reader: "Recording 0:49.8; word 4 from 1.20 to 1.85 s;
// play position 0:01.2", with the selection when there is one.
std::string stripSummary(const Quenlith& q);

// "0:49.8": minutes and seconds to the tenth.
std::string minutesAndSeconds(long long ms);

} // namespace quenlith
