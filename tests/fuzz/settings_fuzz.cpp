// The settings file: any bytes; settings read whole are written and read again unchanged
// (folder names with commas, leading blanks or quotes included).
#include "fuzz_support.h"
#include "kt/config_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlith;
    const SettingsRead read = readSettingsFile(fuzz::bytesOf(data, size));
    if (!read.complete) return 0;
    const SettingsValues values{
        *read.ktDir,        *read.quenlithDir,  *read.dicName, *read.orthographicFont,
        *read.phoneticFont, *read.timeInterval, *read.autoDic};
    const SettingsRead again = readSettingsFile(writeSettingsFile(values));
    fuzz::require(again.complete, "written settings do not read whole");
    fuzz::require(again.ktDir == read.ktDir && again.quenlithDir == read.quenlithDir &&
                      again.dicName == read.dicName &&
                      again.orthographicFont == read.orthographicFont &&
                      again.phoneticFont == read.phoneticFont &&
                      again.timeInterval == read.timeInterval && again.autoDic == read.autoDic,
                  "settings read, written, read");
    return 0;
}
