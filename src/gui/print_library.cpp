#include "gui/print_library.h"

#include "app/audio/sound_library.h"

#include <dlfcn.h>

namespace quenlith {

const PrintLibrary* openPrintLibrary(const std::string& path, std::string* error) {
    // Never closed: the printers made by it live on in the caller.
    void* file = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = const PrintLibrary* (*)();
    const auto entry = file ? reinterpret_cast<Entry>(::dlsym(file, kPrintLibraryEntry)) : nullptr;
    if (!entry) {
        const char* reason = ::dlerror();
        if (error)
            *error = "The print library " + path + " cannot be loaded: " +
                     (reason ? reason : "it holds no " + std::string(kPrintLibraryEntry)) + ".";
        return nullptr;
    }
    const PrintLibrary* found = entry();
    if (!found || found->version != PrintLibrary::kVersion || !found->createPrinter ||
        !found->printDocument) {
        if (error)
            *error = "The print library " + path + " belongs to another version of the program.";
        return nullptr;
    }
    return found;
}

const PrintLibrary* printLibrary(std::string* error) {
    // The window's thread alone prints: no lock.
    static bool tried = false;
    static const PrintLibrary* library = nullptr;
    static std::string failure;
    if (!tried) {
        tried = true;
        library = openPrintLibrary(programLibraryFolder() + "/libquenlith-print.so", &failure);
    }
    if (!library && error) *error = failure;
    return library;
}

} // namespace quenlith
