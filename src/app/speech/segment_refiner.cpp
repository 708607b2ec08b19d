/*
 * Moves the boundaries between the segments of neighbouring words to where the speech engine hears
 * each word in the recording. stretchesToRefine groups runs of at least two usable words whose
 * segments follow one another closely. refineSegments cuts each stretch's padded audio and has the
 * engine align the Targets' ARPAbet to it, shifting the alignment back to recording time.
 * refinedBoundaries then forces the result into ordered segments of at least minimumMs within the
 * stretch's original span. The resulting changes keep their before values, and applySegmentChanges
 * applies only those whose segment is still as it was.
 */
#include "app/speech/segment_refiner.h"

#include "app/audio/segments.h"
#include "app/quenlith.h"
#include "app/speech/arpabet.h"

#include <algorithm>

namespace quenlith {

namespace {

// No bounds check: callers pass indexes that lie below the sample's count.
const WordEntry& entryAt(const SampleDocument& sample, int index) {
    return sample.entries[static_cast<std::size_t>(index)];
}

// The ARPAbet the engine says `target` as, or empty when it holds a sound the model lacks.
std::string spokenTarget(const std::string& target) {
    // Joins the phones' ARPAbet with blanks, for example "K AH P". The result is empty when a
    // sound is unknown or the Target yields no phones, and callers use empty as the skip signal.
    const auto phones = arpabetOf(target);
    if (!phones || phones->empty()) return {};
    std::string spoken;
    for (const ArpabetPhone& phone : *phones)
        spoken += (spoken.empty() ? "" : " ") + phone.phone;
    return spoken;
}

// The stretch's span with up to `padMs` of the recording around it, never into the segment of
// a word outside it.
Segment paddedStretch(const SampleDocument& sample, const std::vector<int>& words, long long padMs) {
    // The span starts at the first word's start and ends at the latest end among the stretch's
    // words. The stretch's own words are skipped when limiting the padding, so only words outside
    // it bound it.
    Segment span = *entryAt(sample, words.front()).segment;
    for (int index : words)
        span.endMs = std::max(span.endMs, entryAt(sample, index).segment->endMs);
    long long from = std::max(0LL, span.startMs - padMs);
    long long to = span.endMs + padMs;
    for (int i = 0; i < sample.count(); ++i) {
        const auto& other = entryAt(sample, i).segment;
        if (!other || std::find(words.begin(), words.end(), i) != words.end()) continue;
        if (other->endMs <= span.startMs) from = std::max(from, other->endMs);
        if (other->startMs >= span.endMs) to = std::min(to, other->startMs);
    }
    return {from, to};
}

} // namespace

// One number gives "word 4 (cup): …", and several give "words 4-6 (cup, dog, hat): …". Only the
// first and last numbers are printed, which fits because a stretch's numbers are consecutive. With
// no numbers, the reason stands alone.
std::string noteText(const SampleDocument& sample, const RefineNote& note) {
    if (note.numbers.empty()) return note.reason;
    std::string text = note.numbers.size() == 1
                           ? "word " + std::to_string(note.numbers.front())
                           : "words " + std::to_string(note.numbers.front()) + "-" +
                                 std::to_string(note.numbers.back());
    std::string glosses;
    for (int number : note.numbers)
        glosses += (glosses.empty() ? "" : ", ") + entryAt(sample, number - 1).gloss;
    return text + " (" + glosses + "): " + note.reason;
}

// A word with no segment, marked deleted or with no Target ends the current run without a note;
// one with an unknown sound ends it with a note. A word joins the run when it starts no earlier
// than the previous word's start and its gap from the previous end is below maxGapMs. An overlap
// gives a negative gap, which still counts. A run of one word is dropped.
std::vector<std::vector<int>> stretchesToRefine(const SampleDocument& sample,
                                                const RefineOptions& options,
                                                std::vector<RefineNote>* notes) {
    std::vector<std::vector<int>> stretches;
    std::vector<int> current;
    const auto close = [&] {
        if (current.size() >= 2) stretches.push_back(current);
        current.clear();
    };
    const int last = options.lastNumber > 0 ? std::min(options.lastNumber, sample.count())
                                            : sample.count();
    for (int number = std::max(1, options.firstNumber); number <= last; ++number) {
        const int index = number - 1;
        const WordEntry& entry = entryAt(sample, index);
        if (!entry.segment || isMarkedDeleted(entry.gloss) || entry.target.empty()) {
            close();
            continue;
        }
        if (spokenTarget(entry.target).empty()) {
            if (notes)
                notes->push_back({{number}, "its Target holds a sound the speech model lacks; "
                                            "its segment is left as it was"});
            close();
            continue;
        }
        if (!current.empty()) {
            const Segment& before = *entryAt(sample, current.back()).segment;
            const bool follows = entry.segment->startMs >= before.startMs &&
                                 entry.segment->startMs - before.endMs < options.maxGapMs;
            if (!follows) close();
        }
        current.push_back(index);
    }
    close();
    return stretches;
}

// Returns empty when the counts differ, there are no segments, or the span cannot hold n segments
// of minimumMs. For example, 3 words with a minimum of 80 ms in 1000–1200 fail, because 200 < 240.
std::vector<Segment> refinedBoundaries(const std::vector<Segment>& before,
                                       const std::vector<Segment>& heard, long long minimumMs) {
    const std::size_t n = before.size();
    if (n == 0 || heard.size() != n) return {};
    const long long first = before.front().startMs;
    long long end = first;
    for (const Segment& segment : before)
        end = std::max(end, segment.endMs);
    if (end - first < static_cast<long long>(n) * minimumMs) return {};

    std::vector<Segment> after(heard);
    // The outer edges are pinned to the stretch's original start and its latest end, so only the
    // inner boundaries move. Overlapping neighbours at 1500 and 1400 then meet at 1450.
    after.front().startMs = first;
    after.back().endMs = end;
    // Words heard overlapping meet halfway.
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (after[i].endMs > after[i + 1].startMs)
            after[i].endMs = after[i + 1].startMs = (after[i].endMs + after[i + 1].startMs) / 2;
    // Forwards: each word after the one before it and long enough; backwards: each inside the
    // stretch's end and before the word after it. As the stretch holds n shortest words, the
    // second pass keeps what the first made sure of.
    long long low = first;
    // With the stretch starting at 1000 and a minimum of 80, a first word heard at 990–1020
    // becomes 1000–1080. Backwards, with the end at 2000, a last word at 1950–2050 becomes
    // 1920–2000, because its start moves down to 2000 − 80.
    for (Segment& segment : after) {
        segment.startMs = std::max(segment.startMs, low);
        segment.endMs = std::max(segment.endMs, segment.startMs + minimumMs);
        low = segment.endMs;
    }
    long long high = end;
    for (auto segment = after.rbegin(); segment != after.rend(); ++segment) {
        segment->endMs = std::min(segment->endMs, high);
        segment->startMs = std::min(segment->startMs, segment->endMs - minimumMs);
        high = segment->startMs;
    }
    return after;
}

// Works through the stretches one after another with a single engine. With no stretch to refine,
// it succeeds without creating the engine. The alignment's offsets are relative to the clip, so
// clip.startMs is added to each one. Only segments that actually move are listed as changes.
bool refineSegments(const SampleDocument& sample, const std::vector<std::int16_t>& audio,
                    const RefineOptions& options, RefineResult* result, std::string* error,
                    const RefineProgress& progress) {
    *result = {};
    const auto stretches = stretchesToRefine(sample, options, &result->notes);
    if (stretches.empty()) return true;
    std::string reason;
    const auto engine = SpeechEngine::create(options.modelFolder, &reason);
    if (!engine) {
        if (error) *error = reason;
        return false;
    }
    const auto total = static_cast<int>(stretches.size());
    for (int done = 0; done < total; ++done) {
        const std::vector<int>& words = stretches[static_cast<std::size_t>(done)];
        const Segment clip = paddedStretch(sample, words, options.padMs);
        const auto sampleAt = [&](long long ms) {
            return static_cast<std::size_t>(std::clamp<long long>(
                ms * kSpeechSampleRate / 1000, 0, static_cast<long long>(audio.size())));
        };
        const std::vector<std::int16_t> samples(
            audio.begin() + static_cast<long>(sampleAt(clip.startMs)),
            audio.begin() + static_cast<long>(sampleAt(clip.endMs)));
        std::vector<std::string> spoken;
        std::vector<Segment> before;
        std::vector<int> numbers;
        for (int index : words) {
            spoken.push_back(spokenTarget(entryAt(sample, index).target));
            before.push_back(*entryAt(sample, index).segment);
            numbers.push_back(index + 1);
        }
        std::vector<Segment> heard;
        for (const auto& [from, to] : engine->align(samples, spoken))
            heard.push_back({clip.startMs + from, clip.startMs + to});
        const std::vector<Segment> after = refinedBoundaries(before, heard);
        // An empty alignment means the engine could not align the words; otherwise
        // refinedBoundaries refused a stretch that is too short.
        if (after.empty()) {
            result->notes.push_back(
                {numbers, heard.empty() ? "the speech engine could not align them; their "
                                          "segments are left as they were"
                                        : "their stretch is too short to divide; their "
                                          "segments are left as they were"});
        } else {
            ++result->stretches;
            for (std::size_t i = 0; i < words.size(); ++i)
                if (after[i] != before[i])
                    result->changes.push_back({words[i], words[i] + 1,
                                               entryAt(sample, words[i]).gloss, before[i],
                                               after[i]});
        }
        // A false return counts as a cancel only when stretches remain; on the last stretch it
        // changes nothing.
        if (progress && !progress(done + 1, total) && done + 1 < total) {
            result->cancelled = true;
            break;
        }
    }
    // The per-word notes from stretchesToRefine and the stretch notes were added separately.
    // Sorting by their number lists puts them back in sample order.
    std::sort(result->notes.begin(), result->notes.end(),
              [](const RefineNote& a, const RefineNote& b) { return a.numbers < b.numbers; });
    return true;
}

// Skips a change whose index lies past lastIndex or whose segment no longer equals its before
// value, so an edit made since refining is kept. segmentsChanged and checkForChanges are set only
// when at least one change went in.
int applySegmentChanges(SampleDocument& sample, const std::vector<SegmentChange>& changes) {
    int applied = 0;
    for (const SegmentChange& change : changes) {
        if (change.index < 0 || change.index > sample.lastIndex) continue;
        auto& segment = sample.entries[static_cast<std::size_t>(change.index)].segment;
        if (segment != change.before) continue;
        segment = change.after;
        ++applied;
    }
    if (applied) {
        sample.segmentsChanged = true;
        sample.checkForChanges();
    }
    return applied;
}

void acceptRefinedSegments(Quenlith& q, const std::vector<SegmentChange>& changes) {
    // When something was applied and the sample names no recording, the sample takes the path of
    // the open recording. followSegment runs in every case.
    if (applySegmentChanges(q.sample, changes) && q.sample.recordingPath.empty())
        q.sample.recordingPath = q.audio.recordingOpen;
    followSegment(q);
}

} // namespace quenlith
