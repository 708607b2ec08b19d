#pragma once

#include "app/platform.h"

namespace quenlith {

// The platform of a Quenlith with no desktop around it (quenlith-cli, the sample checks, the
// fuzzers and benchmarks): nothing is shown and nothing is waited for. Message boxes answer as
// a batch run must, declining what they offer (Cancel where there is one, No to a question,
// OK to a notice); file dialogs and the print dialog are cancelled; the audio device plays
// nothing and has no recording; fonts are not there to draw with; work waited for runs at
// once on the caller's thread; the folders a desktop gives are empty, the current folder the
// process's own, and changing it leaves the process where it is.
// The facilities keep no state, so every headless Quenlith shares them; replace a member to
// watch one (the sample checks record the messages).
Platform headlessPlatform();

} // namespace quenlith
