#include "app/settings.h"

namespace quenlith {

// PENDING: replaced by the settings dialog's logic.
void offerSpanish(Quenlith&) {}
void offerEnglish(Quenlith&) {}

} // namespace quenlith
