#pragma once

#include <string>

namespace quenlith {

// The entry point `entry` of one of the program's own libraries at `path` (the sound
// decoders, the player, the printer, the speech engine), opened on first use and never
// closed: what it makes lives on in the caller. Nothing, with `reason` set to the loader's
// own words or "it holds no ENTRY", when the library cannot be opened or lacks the entry.
void* openProgramLibrary(const std::string& path, const char* entry, std::string* reason);

} // namespace quenlith
