#include "app/startup/program_arguments.h"

#include "core/project_info.h"

namespace quenlith {

namespace {

// Printed exactly as written, so what it says about options and files must match
// answerWithoutWindow and the program's folders.
const char* const kProgramHelp =
    "Usage: quenlith [FILE.qen]\n"
    "Enter children's speech samples word by word in IPA: Gloss, Target,\n"
    "Transcription, Code and Remark, typed on a phonetic keyboard, with Targets\n"
    "proposed from a phonetic dictionary, beside the recording. Samples are KT's\n"
    ".qen files, byte for byte.\n"
    "\n"
    "FILE.qen is a sample to open at start; a name holding blanks may be given\n"
    "unquoted, its words are joined with single blanks.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "  --             what follows is the sample's name, even when it starts with -\n"
    "\n"
    "Files:\n"
    "  ~/.config/quenlith/quenlith.set   the program's settings\n"
    "  ~/.local/share/quenlith/kt/       KT's folder: dictionaries, codes, Spanish\n"
    "                                    symbols, word lists (copied from the bundled\n"
    "                                    one on first start)\n"
    "\n"
    "The manual is Help > Quenlith program help; quenlith-cli(1) works on the same\n"
    "files from the command line.\n";

} // namespace

std::string versionText(const std::string& programName) {
    return programName + " " + project::kVersion + "\n" + "Copyright (C) " +
           project::kCopyright + "\n" + "License: " + project::kLicenseName + " (" +
           project::kLicenseSpdx + ").\n" +
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// The first match wins: "-V --help" gives the version. Scanning stops at "--", so "-- -h" gives
// nothing and "-h" is left to the window as a sample name. Any other argument is passed over here.
std::optional<ProgramAnswer> answerWithoutWindow(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (argument == "--help" || argument == "-h") return ProgramAnswer{kProgramHelp, 0};
        if (argument == "--version" || argument == "-V")
            return ProgramAnswer{versionText("quenlith"), 0};
    }
    return std::nullopt;
}

} // namespace quenlith
