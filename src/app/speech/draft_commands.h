#pragma once

#include "app/speech/draft_transcription.h"
#include "kt/sample_document.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quenlith {

struct Quenlith;
struct DataEntryForm;

// Actions > Draft Transcriptions... and Actions > Confirm Draft in the main window. The
// handlers take the program's state and say what changed; the window runs the drafting itself
// off its own thread and shows the drafts.

// The sample has a recording and at least one word with a segment of it.
bool mayDraftTranscriptions(const Quenlith& q);
// The form's Draft Transcriptions item follows mayDraftTranscriptions (run as the window
// mirrors the form).
void noteDraftCommand(Quenlith& q);
// The word on show carries the draft mark: Confirm Draft may run.
bool shownWordIsDraft(const DataEntryForm& form);

// What the drafting works on: a copy of the sample, so that it may run on another thread.
struct DraftJob {
    SampleDocument sample;
    std::string recording;
    DraftOptions options;
    int words = 0; // how many words will be drafted
};

// Starts Draft Transcriptions: the word on show is stored, then the job is made; nothing,
// with the reason shown, when there is no recording or no word to draft.
std::optional<DraftJob> startDrafting(Quenlith& q);

// Does the job: the model is checked, the recording decoded and the words drafted. Runs on
// any thread. False with `error` ("... is missing: install Debian's package ...", "The
// recording ... could not be decoded: ...") when it cannot; the drafts made before a cancel
// are kept.
bool doDraftJob(const DraftJob& job, DraftResult* result, std::string* error,
                const DraftProgress& progress);
using DraftWork = std::function<bool(const DraftJob&, DraftResult*, std::string*,
                                     const DraftProgress&)>;

// The drafting has ended: a failure or a result without drafts is said in a message. True
// when there are drafts to show.
bool draftingFinished(Quenlith& q, bool ok, const std::string& error, const DraftResult& result);

// A row of the list of drafts, as the sample has the word now.
struct DraftRow {
    enum class State {
        Open,     // it may be accepted
        Accepted, // the word holds the draft, marked
        Typed,    // the word has a Transcription already: the draft cannot go in
        Changed,  // the word's gloss or Target changed since it was drafted
    };
    WordDraft draft;
    State state = State::Open;
};
std::vector<DraftRow> draftRows(const Quenlith& q, const DraftResult& result);
// What the row's last column says.
std::string draftRowNote(const DraftRow& row);

// Accepts `drafts` into their words (into empty Transcriptions only, the Remark marked), as
// one change of the sample. The word on show is stored first and shown again from the sample,
// without its field actions. The number accepted.
int acceptDrafts(Quenlith& q, const std::vector<WordDraft>& drafts);

// Actions > Confirm Draft: the mark leaves the word on show's Remark, the rest of it stays.
void confirmShownDraft(Quenlith& q);

} // namespace quenlith
