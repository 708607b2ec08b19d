#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage =
    "Usage: quenlith-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands are added as the program grows; --help lists those this build has.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    std::fprintf(stderr, "quenlith-cli: unknown command '%s'\n", argv[1]);
    return 2;
}
