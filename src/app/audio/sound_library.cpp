/*
 * Opens the sound library once per process. The program's folder is found through /proc/self/exe,
 * and the shared library is loaded from there. Its entry function's table is accepted only when
 * its version matches and both function pointers are set. call_once keeps the table or the failure
 * text, so later calls give the first answer again without retrying the load.
 */
#include "app/audio/sound_library.h"

#include "core/program_library.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace quenlith {

std::string programLibraryFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path folder =
        ec ? std::filesystem::current_path(ec) : program.parent_path();
    return (folder / QUENLITH_LIBRARY_FOLDER).lexically_normal().string();
}

const SoundLibrary* soundLibrary(std::string* error) {
    static std::once_flag once;
    static const SoundLibrary* library = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        const std::string path = programLibraryFolder() + "/libquenlith-sound.so";
        using Entry = const SoundLibrary* (*)();
        std::string reason;
        const auto entry =
            reinterpret_cast<Entry>(openProgramLibrary(path, kSoundLibraryEntry, &reason));
        if (!entry) {
            failure = "the sound library " + path + " cannot be loaded: " + reason;
            return;
        }
        const SoundLibrary* found = entry();
        if (!found || found->version != SoundLibrary::kVersion || !found->decode ||
            !found->wavClip) {
            failure = "the sound library " + path + " belongs to another version of the program";
            return;
        }
        library = found;
    });
    if (!library && error) *error = failure;
    return library;
}

} // namespace quenlith
