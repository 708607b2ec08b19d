#pragma once

#include "app/analysis/analysis.h"
#include "kt/sample_document.h"

#include <optional>
#include <string>
#include <vector>

namespace quenlith {

struct Quenlith;

// The sample another transcriber made of the same words, as File > Compare Transcriptions
// reads it.
struct SecondTranscription {
    std::string path;
    std::vector<AnalysisWord> words;
};

// Asks for the second transcription and reads it; nothing when the user cancels, or when the
// file cannot be read (a message names it and the problem).
std::optional<SecondTranscription> chooseSecondTranscription(Quenlith& q);

// The Transcription decided on for a word (numbered from 1) where the transcribers differ.
struct ConsensusChoice {
    int word = 0;
    std::string transcription; // phonetic codes
};

// The sample with the decided Transcriptions in place of its own.
SampleDocument consensusOf(const SampleDocument& first,
                           const std::vector<ConsensusChoice>& choices);

// Saves the consensus of the sample on show as a new sample, asking for its name as Save As
// does. Neither transcription is ever replaced: a name that is one of them is refused. The
// segments of the words go beside it. Returns the path written, or empty.
std::string saveConsensusAs(Quenlith& q, const std::string& secondPath,
                            const std::vector<ConsensusChoice>& choices);

} // namespace quenlith
