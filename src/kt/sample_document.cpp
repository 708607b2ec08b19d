/*
 * Clears an entry's fields and segment, decides whether the sample has unsaved changes, and
 * recognises a gloss marked deleted.
 */
#include "kt/sample_document.h"

namespace quenlith {

void WordEntry::clearFields() {
    gloss.clear();
    target.clear();
    transcription.clear();
    code.clear();
    remark.clear();
    segment.reset();
}

// A changed segment settles it at once. Otherwise the first entry whose joined fields differ from
// its snapshot sets change to 1.
void SampleDocument::checkForChanges() {
    change = segmentsChanged ? 1 : 0;
    if (change == 1) return;
    for (int i = 0; i <= lastIndex && i < kMaxEntries; ++i) {
        if (entries[static_cast<std::size_t>(i)].joined() !=
            entries[static_cast<std::size_t>(i)].snapshot) {
            change = 1;
            return;
        }
    }
}

bool isMarkedDeleted(const std::string& gloss) {
    return !gloss.empty() && static_cast<unsigned char>(gloss.back()) == kDeletedMark;
}

} // namespace quenlith
