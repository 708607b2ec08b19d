#include "app/analysis_commands.h"

#include "app/quenlith.h"
#include "entry/sample_table.h"

#include <string>

namespace quenlith {

void showAnalysedWord(Quenlith& q, int number) {
    // As from the sample table: the word on show is checked and stored first, so nothing
    // typed into it is lost.
    goToWord(q, number - 1);
}

} // namespace quenlith
