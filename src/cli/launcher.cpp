// quenlith-cli itself: it answers --help at once and hands every command to the commands'
// library (libquenlith-cli.so, in the program's library folder), which it loads only then. The
// commands need Qt and the rest of the program; loading them takes several times as long as
// starting a program that needs none, which is all --help is.
#include "cli/usage.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kFailed = 2;

bool asksForHelp(int argc, char** argv) {
    if (argc < 2) return false;
    const char* first = argv[1];
    return std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 ||
           std::strcmp(first, "help") == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (asksForHelp(argc, argv)) {
        const std::size_t length = std::strlen(quenlith::kUsage);
        if (std::fwrite(quenlith::kUsage, 1, length, stdout) != length ||
            std::fflush(stdout) != 0) {
            std::fprintf(stderr, "quenlith-cli: standard output could not be written: %s\n",
                         std::strerror(errno));
            return kFailed;
        }
        return 0;
    }

    // The library folder lies at a fixed place from the program's own folder.
    char path[PATH_MAX + 64];
    const ssize_t length = ::readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0) {
        std::fprintf(stderr, "quenlith-cli: the program's own file cannot be found: %s\n",
                     std::strerror(errno));
        return kFailed;
    }
    path[length] = '\0';
    // The program's folder, and a folder up for each "../" the library folder starts with.
    const char* folder = QUENLITH_LIBRARY_FOLDER;
    if (char* slash = std::strrchr(path, '/')) *slash = '\0';
    while (std::strncmp(folder, "../", 3) == 0) {
        char* slash = std::strrchr(path, '/');
        if (!slash || slash == path) break;
        *slash = '\0';
        folder += 3;
    }
    const int written = std::snprintf(path + std::strlen(path), sizeof path - std::strlen(path),
                                      "/%s/libquenlith-cli.so", folder);
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof path - std::strlen(path)) {
        std::fprintf(stderr, "quenlith-cli: the program's folder has too long a name\n");
        return kFailed;
    }

    void* library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    using Main = int (*)(int, char**);
    const auto run =
        library ? reinterpret_cast<Main>(::dlsym(library, "quenlith_cli_main")) : nullptr;
    if (!run) {
        const char* reason = ::dlerror();
        std::fprintf(stderr, "quenlith-cli: the commands' library %s cannot be loaded: %s\n", path,
                     reason ? reason : "it holds no quenlith_cli_main");
        return kFailed;
    }
    return run(argc, argv);
}
