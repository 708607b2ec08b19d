/*
 * Opens a library with all its symbols bound at once and kept private, then looks up one entry;
 * the handle is never closed.
 */
#include "core/program_library.h"

#include <dlfcn.h>

namespace quenlith {

void* openProgramLibrary(const std::string& path, const char* entry, std::string* reason) {
    void* file = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* found = file ? ::dlsym(file, entry) : nullptr;
    if (!found && reason) {
        const char* said = ::dlerror();
        *reason = said ? said : "it holds no " + std::string(entry);
    }
    return found;
}

} // namespace quenlith
