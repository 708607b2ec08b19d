/*
 * Handlers for the Draft Transcriptions and Confirm Draft commands. startDrafting stores the word
 * on show, copies the sample into a DraftJob and counts the words that can be drafted. doDraftJob
 * works only on that copy, so it can run on another thread: it checks the model, decodes the
 * recording and calls draftTranscriptions. draftingFinished and draftRows turn the result into
 * messages and list rows, judged against the sample as it is now. acceptDrafts and
 * confirmShownDraft call storeShownEntry before changing the sample through the draft_review
 * functions, then refresh the form's fields with showStoredWord.
 */
#include "app/speech/draft_commands.h"

#include "app/audio/sound_file_decoder.h"
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "app/speech/draft_review.h"

#include <algorithm>

namespace quenlith {

namespace {

// A message lists this many words of a longer list, then says how many more there are.
constexpr std::size_t kListedWords = 12;

// The sample's own recording path comes first, then the recording open in the audio view; the
// result is empty when there is neither, and callers treat that as no recording.
std::string draftsRecording(const Quenlith& q) {
    return !q.sample.recordingPath.empty() ? q.sample.recordingPath : q.audio.recordingOpen;
}

// The loop stops at lastIndex and also at kMaxEntries, so an out-of-range lastIndex cannot read
// past the array. A lastIndex of -1 gives false without looking at any entry.
bool anySegment(const SampleDocument& s) {
    for (int i = 0; i <= s.lastIndex && i < kMaxEntries; ++i)
        if (s.entries[static_cast<std::size_t>(i)].segment) return true;
    return false;
}

void warn(Quenlith& q, const Message& text) {
    showMessage(q, text, MessageButtons::Ok, MessageIcon::Warning);
}

// The words' numbers, glosses and why they were skipped: the sample's Windows-1252 text.
Cp1252Text listedSkipped(const std::vector<SkippedWord>& skipped) {
    // Each line starts with "\r" so that it follows the message's %1 on its own line. With 15
    // skipped words, 12 lines are listed and then "... and 3 more".
    std::string list;
    for (std::size_t i = 0; i < skipped.size() && i < kListedWords; ++i)
        list += "\r" + std::to_string(skipped[i].number) + " " + skipped[i].gloss + ": " +
                skipped[i].reason;
    if (skipped.size() > kListedWords)
        list += "\r... and " + std::to_string(skipped.size() - kListedWords) + " more";
    return Cp1252Text(list);
}

// The word on show takes what the sample holds for it, as a command sets its fields.
void showStoredWord(Quenlith& q) {
    // Returns with nothing changed when no word is current (index below 0) or the index lies past
    // lastIndex or kLastSlot. Each field is set only when its text differs, so an unchanged field
    // is not set again.
    if (q.sample.currentIndex < 0 || q.sample.currentIndex > std::min(q.sample.lastIndex, kLastSlot))
        return;
    const WordEntry& entry = q.sample.entries[static_cast<std::size_t>(q.sample.currentIndex)];
    if (q.form.transcription.text != entry.transcription)
        setFieldText(q.form.transcription, entry.transcription);
    if (q.form.remark.text != entry.remark) setFieldText(q.form.remark, entry.remark);
}

} // namespace

bool mayDraftTranscriptions(const Quenlith& q) {
    return !draftsRecording(q).empty() && anySegment(q.sample);
}

void noteDraftCommand(Quenlith& q) {
    q.form.draftTranscriptionsItem.enabled = mayDraftTranscriptions(q);
}

bool shownWordIsDraft(const DataEntryForm& form) {
    // rfind with position 0 tests whether the text starts with the mark. This is the same test as
    // isUnconfirmedDraft, applied to the Remark field on show instead of to the stored entry.
    return form.remark.text.rfind(kDraftMark, 0) == 0;
}

std::optional<DraftJob> startDrafting(Quenlith& q) {
    // Storing comes first so that the copy taken into job.sample holds what the form shows.
    storeShownEntry(q);
    DraftJob job;
    job.recording = draftsRecording(q);
    if (job.recording.empty()) {
        showMessage(q, Message("Open the recording first (File, Open Audio File), and give the "
                               "words their segments: each word is drafted from its segment."));
        return std::nullopt;
    }
    job.sample = q.sample;
    std::vector<SkippedWord> skipped;
    // Only the count is kept here; the words are chosen again, by the same rules, when the job
    // runs. The skipped list feeds the message below.
    job.words = static_cast<int>(wordsToDraft(job.sample, job.options, &skipped).size());
    if (job.words == 0) {
        showMessage(q, Message("No word can be drafted: each word is drafted from its segment of "
                               "the recording and its Target.%1\rSet the words' segments first "
                               "(F9, or Actions, Propose segments from pauses).")
                           .arg(listedSkipped(skipped)));
        return std::nullopt;
    }
    return job;
}

// Clears the result, then fails early when the model folder is incomplete. A progress call at zero
// lets the user cancel before the slow decode; a cancel counts as success with cancelled set, not
// as an error.
bool doDraftJob(const DraftJob& job, DraftResult* result, std::string* error,
                const DraftProgress& progress) {
    *result = {};
    if (std::string missing = missingSpeechModel(job.options.modelFolder); !missing.empty()) {
        *error = missing;
        return false;
    }
    if (progress && !progress(0, job.words)) {
        result->cancelled = true;
        return true;
    }
    SoundFileDecoder decoder;
    std::vector<std::int16_t> audio;
    std::string reason;
    if (!decodeForSpeech(decoder, job.recording, &audio, &reason)) {
        *error = "The recording " + job.recording + " could not be decoded:\r" + reason;
        return false;
    }
    // draftTranscriptions chooses the words and checks the model again, and reports further
    // progress through the same callback.
    return draftTranscriptions(job.sample, audio, job.options, result, error, progress);
}

// Returns true only when the job succeeded and produced at least one draft. A cancelled job with
// no drafts ends quietly; an uncancelled one explains why each word was skipped.
bool draftingFinished(Quenlith& q, bool ok, const std::string& error, const DraftResult& result) {
    if (!ok) {
        warn(q, Message("No transcription was drafted:\r%1").argUtf8(error));
        return false;
    }
    if (!result.words.empty()) return true;
    if (!result.cancelled)
        showMessage(
            q, Message("The speech engine drafted no word.%1").arg(listedSkipped(result.skipped)));
    return false;
}

// Each draft's state is decided in order: Changed when its index no longer lies in the sample or
// its gloss or Target differs; Accepted when the Transcription equals the draft and the Remark
// still carries the mark; Typed when any other Transcription is present, including a confirmed
// copy of the draft; otherwise Open.
std::vector<DraftRow> draftRows(const Quenlith& q, const DraftResult& result) {
    std::vector<DraftRow> rows;
    for (const WordDraft& draft : result.words) {
        DraftRow row{draft, DraftRow::State::Open};
        const bool inSample = draft.index >= 0 && draft.index <= std::min(q.sample.lastIndex, kLastSlot);
        if (!inSample) {
            row.state = DraftRow::State::Changed;
        } else {
            const WordEntry& entry = q.sample.entries[static_cast<std::size_t>(draft.index)];
            if (entry.gloss != draft.gloss || entry.target != draft.target)
                row.state = DraftRow::State::Changed;
            else if (entry.transcription == draft.draft && isUnconfirmedDraft(entry))
                row.state = DraftRow::State::Accepted;
            else if (!entry.transcription.empty())
                row.state = DraftRow::State::Typed;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string draftRowNote(const DraftRow& row) {
    switch (row.state) {
    case DraftRow::State::Open:
        return "";
    case DraftRow::State::Accepted:
        return "accepted, marked (draft)";
    case DraftRow::State::Typed:
        return "typed already: the draft cannot go in";
    case DraftRow::State::Changed:
        return "the word changed since it was drafted";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

// Wraps the chosen drafts in a DraftResult for acceptAllDrafts. The status is set only when
// something went in: 1 gives "1 draft accepted…" and 3 gives "3 drafts accepted…".
int acceptDrafts(Quenlith& q, const std::vector<WordDraft>& drafts) {
    storeShownEntry(q);
    DraftResult chosen;
    chosen.words = drafts;
    const int accepted = acceptAllDrafts(q.sample, chosen);
    showStoredWord(q);
    if (accepted > 0)
        q.form.status = std::to_string(accepted) + (accepted == 1 ? " draft" : " drafts") +
                        " accepted, marked (draft) in the Remark";
    return accepted;
}

// confirmDraft does nothing when no word is current or the word carries no mark, so running this
// on an unmarked word only stores and re-shows it.
void confirmShownDraft(Quenlith& q) {
    storeShownEntry(q);
    confirmDraft(q.sample, q.sample.currentIndex);
    showStoredWord(q);
}

} // namespace quenlith
