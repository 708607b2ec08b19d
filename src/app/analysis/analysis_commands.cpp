#include "app/analysis/analysis_commands.h"

#include "app/entry/sample_table.h"
#include "app/quenlith.h"

#include <string>

namespace quenlith {

void showAnalysedWord(Quenlith& q, int number) {
    // As from the sample table: the word on show is checked and stored first, so nothing
    // typed into it is lost.
    goToWord(q, number - 1);
}

} // namespace quenlith
