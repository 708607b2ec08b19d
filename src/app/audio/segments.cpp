/*
 * Keeps each word's segment of the open recording in step with the sample, the player and the
 * segment file beside the sample. Loading that file may open the recording it names; opening a
 * recording decodes its envelope with a progress bar, drops segments past its end and moves the
 * player to the shown word's segment. F9, Shift+F9 and F11, clicks and drags on the strip, and
 * dragged edges set or play segments, while proposals from findSpeech go to words without segments
 * through assignStretches. The play position is kept in q.audio because a stopped device keeps
 * reporting its old place.
 */
#include "app/audio/segments.h"

#include "app/audio/audio_review.h"
#include "app/entry/entry_display.h"
#include "app/key_codes.h"
#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "kt/sample_file.h"
#include "kt/segment_file.h"

#include <algorithm>
#include <climits>

namespace quenlith {

namespace {

// The progress bar's full width; a decoded fraction of 0.5 sets the width to 115.
constexpr int kProgressBarWidth = 230;
// While a word plays alone the device reports often, so it stops close to the word's end.
constexpr int kSegmentUpdateMs = 20;
// The device's usual reporting interval, restored once a word's segment has finished playing.
constexpr int kUpdateMs = 100;

void warn(Quenlith& q, const Message& text) {
    showMessage(q, text, MessageButtons::Ok, MessageIcon::Warning);
}

// The index is clamped to a valid slot, so a current index of -1 or one past kLastSlot still names
// an entry.
WordEntry& shownWord(Quenlith& q) {
    return q.sample
        .entries[static_cast<std::size_t>(std::clamp(q.sample.currentIndex, 0, kLastSlot))];
}

// The decoded envelope's length is preferred; the device's length is used only while no envelope
// exists, as when decoding failed or there is no decoder.
long long recordingLength(const Quenlith& q) {
    if (q.audio.envelope) return q.audio.envelope->lengthMs();
    return q.platform.audio->length();
}

// The first check of the segment commands; a false return means the user has already been told.
bool recordingIsOpen(Quenlith& q) {
    if (!q.audio.recordingOpen.empty()) return true;
    showMessage(q, Message("Open the recording first (File, Open Audio File)."));
    return false;
}

// The first other word whose segment shares time with `span`, or -1.
int overlappedWord(const Quenlith& q, int index, const Segment& span) {
    const SampleDocument& s = q.sample;
    for (int i = 0; i <= s.lastIndex && i < kMaxEntries; ++i) {
        const auto& other = s.entries[static_cast<std::size_t>(i)].segment;
        // Segments are half-open, so 1000–2000 and 2000–3000 only touch and do not overlap.
        if (i != index && other && other->startMs < span.endMs && span.startMs < other->endMs)
            return i;
    }
    return -1;
}

// Sets the shown word's segment; one that would overlap another word's is set only when the
// user says so. False when it was not set.
bool setShownSegment(Quenlith& q, const Segment& span) {
    // Clamped the same way as shownWord, so the word checked for overlap is the word whose segment
    // is set.
    const int index = std::clamp(q.sample.currentIndex, 0, kLastSlot);
    // Only the first overlapped word is named, even when the span covers several.
    if (const int other = overlappedWord(q, index, span); other >= 0) {
        const WordEntry& word = q.sample.entries[static_cast<std::size_t>(other)];
        Message question("The segment %1 to %2 overlaps the segment of word %3 \"%4\" (%5 to "
                         "%6).\rSet it for word %7 all the same?");
        question.argUtf8(timeText(span.startMs))
            .argUtf8(timeText(span.endMs))
            .arg(other + 1)
            .arg(Cp1252Text(word.gloss))
            .argUtf8(timeText(word.segment->startMs))
            .argUtf8(timeText(word.segment->endMs))
            .arg(index + 1);
        // Any answer but Yes leaves the word's segment as it was.
        if (showMessage(q, question, MessageButtons::YesNo, MessageIcon::Question) !=
            MessageAnswer::Yes)
            return false;
    }
    WordEntry& word = shownWord(q);
    word.segment = span;
    q.sample.segmentsChanged = true;
    // A start waiting for Shift+F9 is used up by any segment being set.
    q.audio.pendingStartMs.reset();
    // The first segment set ties the sample to the recording open now.
    if (q.sample.recordingPath.empty()) q.sample.recordingPath = q.audio.recordingOpen;
    return true;
}


// Segments past the end of the recording cannot be played or shown: they are dropped, and
// the user is told once.
void dropSegmentsOutside(Quenlith& q, long long lengthMs) {
    // A segment is dropped when its end lies past the length, even if it starts inside the
    // recording.
    std::vector<std::string> dropped;
    SampleDocument& s = q.sample;
    for (int i = 0; i <= s.lastIndex && i < kMaxEntries; ++i) {
        WordEntry& word = s.entries[static_cast<std::size_t>(i)];
        if (word.segment && word.segment->endMs > lengthMs) {
            dropped.push_back(std::to_string(i + 1) + " " + word.gloss);
            word.segment.reset();
        }
    }
    if (dropped.empty()) return;
    s.segmentsChanged = true;
    std::string list;
    for (const std::string& word : dropped)
        list += "\r" + word;
    Message from;
    // For a sample never saved, `from` stays empty and the message names no segment file.
    if (!s.samplePath.empty()) from = Message(" (in %1)").arg(Path(segmentPathFor(s.samplePath)));
    warn(q, Message("These words' segments%1 lie past the end of the recording %2 (%3) and were "
                    "removed:%4")
                .arg(from)
                .arg(Path(fileNamePart(q.audio.recordingOpen)))
                .argUtf8(timeText(lengthMs))
                .arg(Cp1252Text(list)));
}

} // namespace

// Example: word 0 and 1 have no segment, word 2 has 5000–7000, stretches are 1000–2000 and
// 3000–6000; word 0 gets 1000–2000, word 1 gets nothing because 3000–6000 runs past 5000, and word
// 2 keeps its own.
SegmentAssignment assignStretches(const SampleDocument& sample, int fromIndex,
                                  const std::vector<Segment>& stretches) {
    SegmentAssignment out;
    const int last = std::min(sample.lastIndex, kLastSlot);
    if (last < 0) return out;
    // Where the next word that has a segment begins: a stretch past it is that word's.
    std::vector<long long> nextStart(static_cast<std::size_t>(last) + 2, LLONG_MAX);
    for (int i = last; i >= 0; --i) {
        const auto& span = sample.entries[static_cast<std::size_t>(i)].segment;
        nextStart[static_cast<std::size_t>(i)] =
            span ? std::min(span->startMs, nextStart[static_cast<std::size_t>(i) + 1])
                 : nextStart[static_cast<std::size_t>(i) + 1];
    }
    // Stretches must begin at or after the latest end among segments before the starting word.
    long long after = 0;
    for (int i = 0; i < fromIndex && i <= last; ++i)
        if (const auto& span = sample.entries[static_cast<std::size_t>(i)].segment)
            after = std::max(after, span->endMs);
    std::size_t k = 0;
    for (int i = std::max(fromIndex, 0); i <= last; ++i) {
        const WordEntry& word = sample.entries[static_cast<std::size_t>(i)];
        if (word.segment) {
            after = std::max(after, word.segment->endMs);
            continue;
        }
        if (word.gloss.empty() || isMarkedDeleted(word.gloss)) continue;
        // Stretches that begin inside time already given to an earlier word are passed over for
        // good.
        while (k < stretches.size() && stretches[k].startMs < after)
            ++k;
        // With no stretch left, the remaining words get none.
        if (k == stretches.size()) break;
        // The stretch is not used up here: it is tried again for the next word, which may lie past
        // the same segmented word's limit.
        if (stretches[k].endMs > nextStart[static_cast<std::size_t>(i) + 1]) continue;
        out.emplace_back(i, stretches[k]);
        after = stretches[k].endMs;
        ++k;
    }
    return out;
}

// The per-sample segment state is cleared first, so a sample without a segment file opens with
// none of the last sample's.
void loadSegmentsBeside(Quenlith& q) {
    SampleDocument& s = q.sample;
    s.segmentsChanged = false;
    s.recordingPath.clear();
    q.audio.pendingStartMs.reset();
    q.audio.selection.reset();
    const std::string path = segmentPathFor(s.samplePath);
    // A folder (or a pipe) of that name is no segment file: reading says so.
    if (!fileExists(path) && !folderExists(path)) return;

    std::string reason;
    // Reading stops with a reason for a file larger than kMaxSegmentFileBytes.
    const auto bytes = readWholeFile(path, &reason, kMaxSegmentFileBytes);
    if (!bytes) {
        warn(q,
             Message("The segments %1 could not be opened:\r%2").arg(Path(path)).argUtf8(reason));
        return;
    }
    const auto file = readSegmentFile(*bytes);
    if (!file) {
        warn(q, Message("The segments %1 could not be read:\rline %2: %3\rThe sample opened "
                        "without segments.")
                    .arg(Path(path))
                    .arg(file.error().line)
                    .argUtf8(file.error().message));
        return;
    }
    // Lines whose number does not hold the gloss they name come back here and are not applied.
    const auto dropped = applySegmentFile(s, file.value());
    if (!dropped.empty()) {
        std::string list;
        for (const SegmentLine& line : dropped)
            list += "\r" + std::to_string(line.number) + " " + line.gloss;
        // Saving writes the file again without them.
        s.segmentsChanged = true;
        warn(q, Message("These lines of %1 do not name the word at their number and were left "
                        "out:%2")
                    .arg(Path(path))
                    .arg(Cp1252Text(list)));
    }

    // No recording named, or the one already open: only the player moves to the shown word's
    // segment.
    if (s.recordingPath.empty() || s.recordingPath == q.audio.recordingOpen) {
        followSegment(q);
        return;
    }
    // The segments stay on the words although their recording cannot be opened.
    if (!fileExists(s.recordingPath)) {
        warn(q, Message("The recording %1 named in %2 was not found. The segments are kept; open "
                        "the recording to use them.")
                    .arg(Path(s.recordingPath))
                    .arg(Path(path)));
        return;
    }
    // openRecording ends in recordingOpened, which decodes the recording and drops any segments
    // past its end.
    openRecording(q, s.recordingPath);
}

// A sample whose words have lost all their segments still rewrites an existing file, so stale
// segments are not read back.
void saveSegmentsBeside(Quenlith& q) {
    SampleDocument& s = q.sample;
    const std::string path = segmentPathFor(s.samplePath);
    const SegmentFile file = segmentFileFrom(s);
    // A sample that never had segments gets no segment file.
    if (file.lines.empty() && !fileExists(path)) {
        s.segmentsChanged = false;
        return;
    }
    std::string reason;
    // Either failure leaves segmentsChanged set, so the changes still count as unsaved.
    const auto bytes = checkedSegmentFile(file, &reason);
    if (!bytes || !writeFileAtomically(path, *bytes, &reason)) {
        warn(q, Message("The sample was saved, but its segments could not be saved as %1:\r%2")
                    .arg(Path(path))
                    .argUtf8(reason));
        return;
    }
    s.segmentsChanged = false;
}

// Only the bookkeeping is cleared; the words' segments themselves are not touched.
void forgetSegments(Quenlith& q) {
    q.sample.segmentsChanged = false;
    q.sample.recordingPath.clear();
    q.audio.pendingStartMs.reset();
    q.audio.selection.reset();
}

// Asks only when the sample is tied to another recording and at least one word has a segment; the
// answer decides whether the open goes ahead.
bool mayOpenRecording(Quenlith& q, const std::string& path) {
    const SampleDocument& s = q.sample;
    if (s.recordingPath.empty() || s.recordingPath == path) return true;
    bool anySegment = false;
    for (int i = 0; i <= s.lastIndex && i < kMaxEntries; ++i)
        anySegment = anySegment || s.entries[static_cast<std::size_t>(i)].segment.has_value();
    if (!anySegment) return true;
    return showMessage(q,
                       Message("The words' segments belong to the recording %1.\rUse them with "
                               "%2?")
                           .arg(Path(fileNamePart(s.recordingPath)))
                           .arg(Path(fileNamePart(path))),
                       MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
}

// Every per-recording value is reset; lastReportedMs of -1 makes the device's first report count
// as the play position.
void recordingOpened(Quenlith& q, const std::string& path) {
    q.audio.recordingOpen = path;
    q.audio.envelope.reset();
    q.audio.selection.reset();
    q.audio.pendingStartMs.reset();
    q.audio.playPositionMs = 0;
    q.audio.lastReportedMs = -1;
    q.audio.segmentPlayEndMs = -1;
    if (q.sample.recordingPath != path) {
        q.sample.recordingPath = path;
        // Only segments that now belong to another recording make a change worth saving.
        for (int i = 0; i <= q.sample.lastIndex && i < kMaxEntries; ++i)
            if (q.sample.entries[static_cast<std::size_t>(i)].segment)
                q.sample.segmentsChanged = true;
    }
    // Without a decoder there is no envelope, so no waveform, no proposals and no check of
    // segments against the length.
    if (!q.audio.decoder) return;

    DataEntryForm& f = q.form;
    // busy and the progress bar stay set for the whole decoding; onProgress is called after each
    // change of the bar.
    f.busy = true;
    f.progressBarVisible = true;
    f.progressBarWidth = 0;
    if (q.onProgress) q.onProgress();
    std::string error;
    auto envelope = analyseRecording(
        *q.audio.decoder, path,
        [&q](double done) {
            q.form.progressBarWidth = static_cast<int>(kProgressBarWidth * done);
            if (q.onProgress) q.onProgress();
        },
        &error);
    f.progressBarVisible = false;
    f.busy = false;
    if (!envelope) {
        warn(q, Message("The recording %1 could not be decoded for its waveform:\r%2")
                    .arg(Path(path))
                    .argUtf8(error));
        return;
    }
    // The envelope is shared read-only; a later recording replaces the pointer rather than the
    // envelope.
    q.audio.envelope = std::make_shared<const Envelope>(std::move(*envelope));
    // Dropping comes before followSegment, so the player never moves to a segment just removed.
    dropSegmentsOutside(q, q.audio.envelope->lengthMs());
    followSegment(q);
}

void recordingClosed(Quenlith& q) {
    q.audio.recordingOpen.clear();
    q.audio.envelope.reset();
    q.audio.selection.reset();
    q.audio.pendingStartMs.reset();
    q.audio.segmentPlayEndMs = -1;
}

// The playPosition call keeps the stored position current; while a word's segment plays, the
// device is stopped at the first report at or past its end, then reporting returns to 100 ms.
void followPlayback(Quenlith& q) {
    if (q.audio.recordingOpen.empty()) return;
    AudioDevice& audio = *q.platform.audio;
    const long long position = audio.position();
    playPosition(q);
    if (q.audio.segmentPlayEndMs >= 0 && position >= q.audio.segmentPlayEndMs) {
        audio.command(AudioCommand::Stop);
        audio.setUpdateInterval(kUpdateMs);
        q.audio.segmentPlayEndMs = -1;
    }
}

void followSegment(Quenlith& q) {
    if (q.audio.recordingOpen.empty()) return;
    q.audio.selection.reset();
    q.audio.pendingStartMs.reset();
    if (const auto& span = shownWord(q).segment) setPlayPosition(q, span->startMs);
}

// Example: the device stopped at 5000 and a click set 12000; later reports of 5000 match
// lastReportedMs, so 12000 is returned until the device moves again.
long long playPosition(Quenlith& q) {
    const long long device = q.platform.audio->position();
    // Without a recording the device's own value is passed through and nothing is stored.
    if (q.audio.recordingOpen.empty()) return device;
    // A device that moved since it was last looked at plays: it knows where. A stopped one
    // keeps reporting the same place, which a click or a word's segment has since moved on.
    if (device != q.audio.lastReportedMs) q.audio.playPositionMs = device;
    q.audio.lastReportedMs = device;
    return q.audio.playPositionMs;
}

// The device's current report is noted before it is moved, so an unchanged report afterwards keeps
// `ms` as the position.
void setPlayPosition(Quenlith& q, long long ms) {
    q.audio.playPositionMs = ms;
    q.audio.lastReportedMs = q.platform.audio->position();
    q.platform.audio->setFrom(ms);
}

bool isSegmentKey(int keyCode) {
    return keyCode == vk::F9 || keyCode == vk::F11;
}

// Shift must be exactly kShift: F9 with other modifiers and Shift+F11 do nothing.
void segmentKey(Quenlith& q, int keyCode, int shift) {
    if (keyCode == vk::F9 && shift == 0) setSegmentStart(q);
    if (keyCode == vk::F9 && shift == kShift) setSegmentEnd(q);
    if (keyCode == vk::F11 && shift == 0) playWordSegment(q);
}

// A strip selection becomes the segment whole; otherwise the play position replaces the start of
// an existing segment that ends after it, or waits for Shift+F9.
void setSegmentStart(Quenlith& q) {
    if (!recordingIsOpen(q)) return;
    if (q.audio.selection) {
        // The selection is kept when the user refuses an overlapping segment.
        if (setShownSegment(q, *q.audio.selection)) q.audio.selection.reset();
    } else {
        const long long start = q.audio.playPositionMs;
        const auto& span = shownWord(q).segment;
        if (span && span->endMs > start)
            setShownSegment(q, {start, span->endMs});
        else
            // The end comes with Shift+F9.
            q.audio.pendingStartMs = start;
    }
    refocusLastField(q, false);
}

void setSegmentEnd(Quenlith& q) {
    if (!recordingIsOpen(q)) return;
    // The end is cut at the recording's length, so a position past the end cannot make a segment
    // nobody can play.
    const long long end = std::min(q.audio.playPositionMs, std::max(recordingLength(q), 0LL));
    const auto& span = shownWord(q).segment;
    // A start set by F9 and not yet used wins over the start of the word's existing segment.
    const std::optional<long long> start =
        q.audio.pendingStartMs ? q.audio.pendingStartMs
                               : (span ? std::optional(span->startMs) : std::nullopt);
    if (!start) {
        showMessage(q, Message("Set the start of the word's segment first (F9)."));
    } else if (end <= *start) {
        showMessage(q, Message("The end of a segment must come after its start (%1).")
                           .argUtf8(timeText(*start)));
    } else {
        setShownSegment(q, {*start, end});
    }
    refocusLastField(q, false);
}

// Playing starts at the segment's start; followPlayback stops it at the end, checked every 20 ms.
void playWordSegment(Quenlith& q) {
    if (!recordingIsOpen(q)) return;
    const auto& span = shownWord(q).segment;
    if (!span) {
        showMessage(q, Message("Word %1 has no segment yet: select its stretch in the waveform and "
                               "press F9.")
                           .arg(q.sample.currentIndex + 1));
        refocusLastField(q, false);
        return;
    }
    AudioDevice& audio = *q.platform.audio;
    audio.command(AudioCommand::Stop);
    audio.setFrom(span->startMs);
    q.audio.segmentPlayEndMs = span->endMs;
    audio.setUpdateInterval(kSegmentUpdateMs);
    audio.command(AudioCommand::Play);
    refocusLastField(q, false);
}

// Example: a click at -50 ms sets the position to 0, one past the end sets it to the length.
void stripClicked(Quenlith& q, long long ms) {
    if (q.audio.recordingOpen.empty()) return;
    q.audio.selection.reset();
    q.platform.audio->command(AudioCommand::Stop);
    q.audio.segmentPlayEndMs = -1;
    setPlayPosition(q, std::clamp(ms, 0LL, std::max(recordingLength(q), 0LL)));
}

// A drag may run either way; one that shrinks to nothing after clamping counts as a click at its
// start.
void stripSelected(Quenlith& q, long long fromMs, long long toMs) {
    if (q.audio.recordingOpen.empty()) return;
    const long long length = std::max(recordingLength(q), 0LL);
    const long long a = std::clamp(std::min(fromMs, toMs), 0LL, length);
    const long long b = std::clamp(std::max(fromMs, toMs), 0LL, length);
    if (b <= a) {
        stripClicked(q, a);
        return;
    }
    q.platform.audio->command(AudioCommand::Stop);
    q.audio.segmentPlayEndMs = -1;
    q.audio.selection = Segment{a, b};
    setPlayPosition(q, a);
}

// Example: span 2000–3000 with a neighbour ending at 1500; dragging the start to 1000 clamps it
// into 1500–2999 and sets 1500.
void moveSegmentEdge(Quenlith& q, int index, bool end, long long ms) {
    SampleDocument& s = q.sample;
    if (q.audio.recordingOpen.empty() || index < 0 || index > std::min(s.lastIndex, kLastSlot))
        return;
    auto& span = s.entries[static_cast<std::size_t>(index)].segment;
    if (!span) return;
    // The edge stops at the nearest neighbouring segment on its side.
    long long low = 0, high = std::max(recordingLength(q), 0LL);
    for (int i = 0; i <= s.lastIndex && i < kMaxEntries; ++i) {
        const auto& other = s.entries[static_cast<std::size_t>(i)].segment;
        if (i == index || !other) continue;
        if (other->endMs <= span->startMs) low = std::max(low, other->endMs);
        if (other->startMs >= span->endMs) high = std::min(high, other->startMs);
    }
    Segment moved = *span;
    // An edge always keeps at least 1 ms between start and end, even where a neighbour leaves less
    // room.
    if (end)
        moved.endMs = std::clamp(ms, span->startMs + 1, std::max(high, span->startMs + 1));
    else
        moved.startMs = std::clamp(ms, std::min(low, span->endMs - 1), span->endMs - 1);
    // An edge that lands where it was marks nothing as changed.
    if (moved == *span) return;
    span = moved;
    s.segmentsChanged = true;
    q.audio.selection.reset();
    // Moving the shown word's start also moves the player to it; moving an end does not.
    if (index == s.currentIndex && !end) setPlayPosition(q, moved.startMs);
}

// Only works out the proposal, from the shown word onward; acceptProposal applies it.
bool proposeSegments(Quenlith& q, const PauseSettings& settings, SegmentProposal* proposal) {
    if (!recordingIsOpen(q)) return false;
    if (!q.audio.envelope) {
        warn(q, Message("The recording %1 could not be decoded, so its pauses cannot be found.")
                    .arg(Path(q.audio.recordingOpen)));
        return false;
    }
    const std::vector<Segment> stretches = findSpeech(*q.audio.envelope, settings);
    proposal->stretches = static_cast<int>(stretches.size());
    proposal->words = assignStretches(q.sample, q.sample.currentIndex, stretches);
    return true;
}

// Each proposed word's segment is set as given; with an empty proposal only the player moves.
void acceptProposal(Quenlith& q, const SegmentProposal& proposal) {
    for (const auto& [index, span] : proposal.words)
        q.sample.entries[static_cast<std::size_t>(index)].segment = span;
    if (!proposal.words.empty()) {
        q.sample.segmentsChanged = true;
        if (q.sample.recordingPath.empty()) q.sample.recordingPath = q.audio.recordingOpen;
    }
    followSegment(q);
}

// Words without segments or left out are passed over; a gloss that gives no clip path, or one
// already taken by an earlier word, is listed as skipped and the first word keeps the path.
void saveWordClips(Quenlith& q, const ClipWriter& writeClip) {
    SampleDocument& s = q.sample;
    if (s.samplePath.empty()) {
        showMessage(q, Message("Save the sample first: the word clips are kept beside it."));
        return;
    }
    const std::string recording =
        !s.recordingPath.empty() ? s.recordingPath : q.audio.recordingOpen;
    if (recording.empty()) {
        showMessage(q, Message("Open the recording first (File, Open Audio File)."));
        return;
    }
    struct Clip {
        int number;
        std::string path;
        Segment span;
    };
    std::vector<Clip> clips, existing;
    std::vector<std::string> skipped;
    for (int i = 0; i <= s.lastIndex && i < kMaxEntries; ++i) {
        const WordEntry& word = s.entries[static_cast<std::size_t>(i)];
        if (!word.segment || isLeftOut(word)) continue;
        const std::string path = clipPath(s.samplePath, word.gloss);
        const bool taken =
            std::any_of(clips.begin(), clips.end(), [&](const Clip& c) { return c.path == path; });
        if (path.empty() || taken) {
            skipped.push_back(std::to_string(i + 1) + " " + utf8From1252(word.gloss));
            continue;
        }
        clips.push_back({i + 1, path, *word.segment});
        if (fileExists(path)) existing.push_back(clips.back());
    }
    if (clips.empty()) {
        showMessage(q, Message("No word has a segment yet, so there are no clips to save."));
        return;
    }
    bool replace = true;
    // One question covers every existing clip; at most five names are listed, then an ellipsis.
    if (!existing.empty()) {
        std::string list;
        for (std::size_t i = 0; i < existing.size() && i < 5; ++i)
            list += "\r" + Path(fileNamePart(existing[i].path)).displayUtf8();
        if (existing.size() > 5) list += "\r...";
        replace = showMessage(q,
                              Message("%1 of the %2 word clips exist already:%3\rReplace them?")
                                  .arg(existing.size())
                                  .arg(clips.size())
                                  .argUtf8(list),
                              MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
    }
    q.form.busy = true;
    int written = 0;
    std::string failures;
    for (const Clip& clip : clips) {
        // Answering No keeps the existing clips and still writes the new ones.
        if (!replace && fileExists(clip.path)) continue;
        std::string reason;
        if (writeClip(recording, clip.span, clip.path, &reason))
            ++written;
        else
            failures += "\r" + Path(fileNamePart(clip.path)).displayUtf8() + ": " + reason;
    }
    q.form.busy = false;
    // The sample table asks the folder again for the words that now have a clip.
    q.audio.clips.forget();
    std::string report = std::to_string(written) + " word clips saved in " +
                         Path(folderPart(s.samplePath)).displayUtf8() + ".";
    if (!skipped.empty()) {
        report += "\rWords whose gloss cannot name a clip, or names one twice:";
        for (const std::string& word : skipped)
            report += "\r" + word;
    }
    if (!failures.empty()) report += "\rThese clips could not be saved:" + failures;
    // The report is UTF-8: each name and gloss was converted as it was added.
    showMessage(q, Message("%1").argUtf8(report), MessageButtons::Ok,
                failures.empty() ? MessageIcon::None : MessageIcon::Warning);
    // The word display's play button finds the shown word's clip now.
    if (fileExists(clipPath(s.samplePath, q.form.gloss.text))) {
        q.form.play.visible = true;
        q.form.hideTranscription.visible = true;
    }
}

} // namespace quenlith
