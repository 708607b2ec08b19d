#pragma once

namespace quenlith {

struct Quenlith;

// Shows word `number` (from 1) in the main window, as typing its number into the word-number
// box and pressing Enter does.
void showAnalysedWord(Quenlith& q, int number);

} // namespace quenlith
