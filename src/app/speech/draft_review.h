#pragma once

#include "app/speech/draft_transcription.h"

#include <string>
#include <string_view>

namespace quenlith {

struct SampleDocument;
struct WordEntry;

// Taking drafts into the sample. A draft goes only into an empty Transcription, and the word's
// Remark is marked until the clinician confirms it, so that a draft is never taken for a
// clinician's judgement. The mark lives in the Remark because that is kept in the sample file
// (and shown by KT, the sample table and quenlith-cli show), so it survives saving, reopening
// and sharing the file.
inline constexpr std::string_view kDraftMark = "(draft)";

// Whether the word's Transcription is a draft not yet confirmed.
bool isUnconfirmedDraft(const WordEntry& entry);

// Puts `draft` into its word's Transcription and marks the Remark. False, with `reason`, when
// the word already has a Transcription, is no longer the word drafted (its gloss or Target
// changed), or its Remark has no room for the mark.
bool acceptDraft(SampleDocument& sample, const WordDraft& draft, std::string* reason = nullptr);

// Every draft that can be accepted; the number accepted.
int acceptAllDrafts(SampleDocument& sample, const DraftResult& result);

// The clinician agrees with the Transcription: the mark goes, the Transcription stays.
void confirmDraft(SampleDocument& sample, int index);

} // namespace quenlith
