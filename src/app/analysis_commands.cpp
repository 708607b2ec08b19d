#include "app/analysis_commands.h"

#include "app/quenlith.h"
#include "entry/entry_display.h"

#include <string>

namespace quenlith {

void showAnalysedWord(Quenlith& q, int number) {
    q.form.WordNumber.text = std::to_string(number);
    goToNumber(q);
}

} // namespace quenlith
