#pragma once

#include <cstdlib>
#include <string>

namespace quenlith::testing {

// Writes `recording` (8 kHz mono WAV made with sox): three 0.4 s tones at 0.5-0.9 s,
// 1.7-2.1 s and 2.9-3.3 s, then `trailingSilence` seconds more. Uses `folder` for a scratch
// file. False when sox failed.
inline bool writeThreeTones(const std::string& folder, const std::string& recording,
                            const std::string& trailingSilence = {}) {
    const std::string tone = folder + "t.wav";
    std::string command = "sox -n -r 8000 -c 1 " + tone +
                          " synth 0.4 sine 300 vol 0.5 pad 0.5 0.3 && sox " + tone + " " + tone +
                          " " + tone + " " + recording;
    if (!trailingSilence.empty()) command += " pad 0 " + trailingSilence;
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

} // namespace quenlith::testing
