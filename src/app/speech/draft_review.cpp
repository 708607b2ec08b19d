/*
 * Moves drafts into a sample's words and takes the draft mark off again. acceptDraft checks that
 * the word is still the one drafted and has no Transcription, and that the marked Remark fits,
 * before it changes anything. It then writes the Transcription, puts the mark in front of the
 * Remark and calls checkForChanges. confirmDraft removes exactly that prefix, and
 * isUnconfirmedDraft is the starts-with test that both sides share.
 */
#include "app/speech/draft_review.h"

#include "kt/sample_document.h"
#include "kt/sample_file.h"

namespace quenlith {

namespace {

// The prefix used when the Remark already holds text: "lisp" becomes "(draft) lisp".
const std::string kMarkAndBlank = std::string(kDraftMark) + " ";

} // namespace

bool isUnconfirmedDraft(const WordEntry& entry) {
    return entry.remark.rfind(kDraftMark, 0) == 0;
}

// An empty draft fails with the same reason as an index outside the sample. The length check comes
// before any assignment, so every failure leaves the entry untouched. A non-empty Remark grows by
// 8 characters and an empty one by 7.
bool acceptDraft(SampleDocument& sample, const WordDraft& draft, std::string* reason) {
    const auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (draft.index < 0 || draft.index >= sample.count() || draft.draft.empty())
        return fail("the word is no longer in the sample");
    WordEntry& entry = sample.entries[static_cast<std::size_t>(draft.index)];
    if (entry.gloss != draft.gloss || entry.target != draft.target)
        return fail("the word changed since it was drafted");
    if (!entry.transcription.empty()) return fail("it already has a Transcription");
    const std::string remark =
        entry.remark.empty() ? std::string(kDraftMark) : kMarkAndBlank + entry.remark;
    if (remark.size() > kRemarkLimit) return fail("its Remark has no room for the draft mark");
    entry.transcription = draft.draft;
    entry.remark = remark;
    sample.checkForChanges();
    return true;
}

// Each draft is tried on its own; failures are counted out and their reasons are dropped.
int acceptAllDrafts(SampleDocument& sample, const DraftResult& result) {
    int accepted = 0;
    for (const WordDraft& draft : result.words)
        accepted += acceptDraft(sample, draft) ? 1 : 0;
    return accepted;
}

void confirmDraft(SampleDocument& sample, int index) {
    if (index < 0 || index >= sample.count()) return;
    WordEntry& entry = sample.entries[static_cast<std::size_t>(index)];
    if (!isUnconfirmedDraft(entry)) return;
    // Removes 8 characters when the Remark starts with the mark and a blank, and 7 otherwise:
    // "(draft) lisp" becomes "lisp", "(draft)" becomes "", and "(draft)x" becomes "x".
    entry.remark.erase(0, entry.remark.rfind(kMarkAndBlank, 0) == 0 ? kMarkAndBlank.size()
                                                                    : kDraftMark.size());
    sample.checkForChanges();
}

} // namespace quenlith
