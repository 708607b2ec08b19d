/*
 * Opens a print library through its entry function and accepts the table it returns only when the
 * version matches and both function pointers are set. printLibrary keeps the one result for the
 * program's folder, success or failure.
 */
#include "gui/print_library.h"

#include "app/audio/sound_library.h"

#include "core/program_library.h"

namespace quenlith {

const PrintLibrary* openPrintLibrary(const std::string& path, std::string* error) {
    using Entry = const PrintLibrary* (*)();
    std::string reason;
    const auto entry =
        reinterpret_cast<Entry>(openProgramLibrary(path, kPrintLibraryEntry, &reason));
    if (!entry) {
        if (error) *error = "The print library " + path + " cannot be loaded: " + reason + ".";
        return nullptr;
    }
    const PrintLibrary* found = entry();
    // A null table, another version or a missing function all give the same message, so a table
    // that does not match is never called.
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
    // The first call decides for the whole run: a failed open is not retried, and every later
    // caller gets the same failure text.
    if (!tried) {
        tried = true;
        library = openPrintLibrary(programLibraryFolder() + "/libquenlith-print.so", &failure);
    }
    if (!library && error) *error = failure;
    return library;
}

} // namespace quenlith
