#pragma once

#include "app/speech/speech_engine.h"
#include "kt/sample_document.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quenlith {

struct Quenlith;

// Refining segments by forced alignment: where words follow each other without a pause, the
// boundaries between their segments are moved to where the speech engine hears one word end
// and the next begin, from the words' Targets. A stretch keeps its outer edges; only the
// boundaries inside it move, and no segment becomes empty or overlaps another.

struct RefineOptions {
    int firstNumber = 1; // the words from this number
    int lastNumber = 0;  // to this one; 0 for the last word
    // A gap between two segments shorter than this is no pause: the words are one stretch.
    long long maxGapMs = 250;
    // How far past a stretch's edges the engine hears, so that a word cut short by the edge
    // is still aligned whole; never into another word's segment.
    long long padMs = 100;
    std::string modelFolder = kSpeechModelFolder;
};

// A word's segment before and after.
struct SegmentChange {
    int index = 0;
    int number = 0; // from 1
    std::string gloss;
    Segment before;
    Segment after;
};

// Words left as they were, and why: a Target the engine cannot say, an alignment that failed.
struct RefineNote {
    std::vector<int> numbers; // from 1
    std::string reason;
};

// "words 2-4 (cat, dog, sun): <reason>", the glosses as the sample holds them (Windows-1252).
std::string noteText(const SampleDocument& sample, const RefineNote& note);

struct RefineResult {
    std::vector<SegmentChange> changes; // only the words whose segment moves, in order
    std::vector<RefineNote> notes;
    int stretches = 0; // stretches of two or more words aligned
    bool cancelled = false;
};

// Hears `done` of `total` stretches aligned; returns false to stop.
using RefineProgress = std::function<bool(int done, int total)>;

// The stretches to align, each the indexes of two or more words in order: words with a
// segment and a Target the engine can say, each segment starting no earlier than the one
// before and less than `maxGapMs` after its end. Words whose Target the engine cannot say
// are named in `notes`.
std::vector<std::vector<int>> stretchesToRefine(const SampleDocument& sample,
                                                const RefineOptions& options,
                                                std::vector<RefineNote>* notes);

// The segments of a stretch's words from where the engine heard them (`heard`, in
// milliseconds of the recording): the first start and the last end stay, each boundary
// inside moves to the words' aligned edges, kept inside the stretch, in order and at least
// `minimumMs` long. Nothing when the stretch is too short for that.
std::vector<Segment> refinedBoundaries(const std::vector<Segment>& before,
                                       const std::vector<Segment>& heard,
                                       long long minimumMs = 20);

// Aligns each stretch of `sample` on `audio` (16 kHz mono) and proposes the segments that
// move. False with `error` when the model cannot be used; a stretch that cannot be aligned
// is left as it was and named in the notes.
bool refineSegments(const SampleDocument& sample, const std::vector<std::int16_t>& audio,
                    const RefineOptions& options, RefineResult* result, std::string* error,
                    const RefineProgress& progress = {});

// Puts the proposed segments on the words, each only where the word still has the segment
// it had; the sample then counts as changed. The number of words that changed.
int applySegmentChanges(SampleDocument& sample, const std::vector<SegmentChange>& changes);

// The same on the program's sample, the recording linked as Propose segments links it.
void acceptRefinedSegments(Quenlith& q, const std::vector<SegmentChange>& changes);

} // namespace quenlith
