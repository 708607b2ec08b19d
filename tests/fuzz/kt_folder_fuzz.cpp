// The file-level code over a KT folder whose files hold any bytes: whole-file reading and
// writing, KT's case-blind names, the start-up readers, the dictionary choice's data.loc
// rewrite and the lexicon import.
#include "app/headless_platform.h"
#include "app/quenlith.h"
#include "app/sample/lexicon_import.h"
#include "app/startup/startup.h"
#include "core/file_util.h"
#include "fuzz_support.h"
#include "kt/config_files.h"
#include "kt/lexicon.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string& folder() {
    // A plain array outlives every destructor, so the exit handler can still read it.
    static char pattern[] = "/tmp/quenlith-fuzz-XXXXXX";
    static const std::string path = [] {
        if (!::mkdtemp(pattern)) std::abort();
        // libFuzzer ends a run with exit(): the folder goes with it. (A crash keeps it, beside
        // the input that caused it.)
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(pattern, ignored);
        });
        return std::string(pattern) + "/";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    FuzzedDataProvider input(data, size);
    std::filesystem::remove_all(folder());
    std::filesystem::create_directory(folder());
    // Windows-cased names must be found as well as the exact ones.
    const char* const names[] = {"data.loc", "quen.dct", "quen.spn", "quen.cds", "LIST.LTN"};
    for (const char* name : names) {
        std::string fileName = name;
        if (input.ConsumeBool())
            for (char& c : fileName)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string bytes = input.ConsumeRandomLengthString(4096);
        std::string error;
        fuzz::require(writeFileAtomically(folder() + fileName, bytes, &error), "writing a file");
        fuzz::require(readWholeFile(folder() + fileName) == bytes, "a file read back differs");
    }

    Quenlith q{headlessPlatform()};
    q.config.ktFolder = folder();
    std::string error;
    const bool dataLoc = loadDataLoc(q, &error);
    loadDictionaryCatalog(q, &error);
    readSpanishSymbolList(q, &error);
    readCodeList(q, &error);

    q.sample.wordListLine = "Word List: LIST";
    importLexicon(q);

    const bool rewritten = rewriteDataLocFile(q.config.ktFolder, "01", &error);
    fuzz::require(rewritten == dataLoc, "data.loc rewrite and read disagree");
    if (rewritten) {
        fuzz::require(loadDataLoc(q, &error) && q.config.ktPreferences == "01",
                      "rewritten data.loc reads wrong");
        fuzz::require(std::distance(std::filesystem::directory_iterator(folder()),
                                    std::filesystem::directory_iterator()) == 5,
                      "a temporary file was left behind");
    }
    return 0;
}
