// quenlith-cli: the command-line companion. Each command is a row of the table in main(); the
// work itself is done by the same core the program uses.

#include "app/audio/sound_file_decoder.h"
#include "app/entry/rules.h"
#include "app/startup/program_arguments.h"
#include "cli/agree_cli.h"
#include "cli/analysis_cli.h"
#include "cli/input_file.h"
#include "cli/lookup_cli.h"
#include "cli/segments_cli.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "core/project_info.h"
#include "kt/config_files.h"
#include "kt/sample_export.h"
#include "kt/sample_file.h"
#include "kt/word_list.h"

#include <QDate>
#include <QLocale>
#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {
namespace {

constexpr int kFailed = 2; // a usage error or a file that could not be read or written

const char* const kUsage =
    "Usage: quenlith-cli COMMAND [OPTIONS] ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  show [--kt DIR] [--codes] FILE.qen\n"
    "      One line per word, separated by tabs: number from 1, gloss, target,\n"
    "      transcription, code as the program shows it, remark. Target and\n"
    "      transcription in Unicode IPA, or with --codes as the stored codes in\n"
    "      hexadecimal (\"6B 61 74\"). Samples in KT's older notation are converted\n"
    "      as the program converts them on opening.\n"
    "  export [--kt DIR] [--format csv|tsv] [--no-bom] FILE.qen\n"
    "      A header row, then one row per word with the columns of show, IPA in\n"
    "      Unicode, for spreadsheets. csv (the default) starts with a UTF-8\n"
    "      byte-order mark (left out with --no-bom), is quoted where a field needs\n"
    "      it and ends rows with CR LF; tsv has no mark and ends rows with LF. A tab\n"
    "      inside a field of show or tsv output becomes a blank.\n"
    "  check [--kt DIR] FILE.qen\n"
    "      Applies the entry rules (one diacritic per segment, juncture markers that\n"
    "      agree, gloss, target and transcription filled) to every word and prints\n"
    "      each failure with the word's number. Exit status 1 when any word fails.\n"
    "  lookup [--kt DIR] [--dictionary FILE] [--codes] WORD...\n"
    "      One line per word: the word, a tab, the proposed Target, a tab, the\n"
    "      proposed Transcription; a word not found prints the word, a tab and\n"
    "      \"not found\". Without --dictionary the active dictionary of the KT folder\n"
    "      is used, as at start-up.\n"
    "  wordlist [--kt DIR] FILE.wdl -o NEW.qen\n"
    "      Writes the new sample that the program starts from the word list, exactly\n"
    "      as Save writes it, dated today. NEW.qen is replaced if it exists.\n"
    "  segments [--kt DIR] FILE.qen\n"
    "      One line per word that has a segment of the recording (kept in FILE.qseg\n"
    "      beside the sample): number, gloss, start and end in seconds with three\n"
    "      decimals, separated by tabs.\n"
    "  segment [--kt DIR] --audio REC.wav|REC.mp3 [--from N] [--min-pause MS]\n"
    "          [--min-speech MS] [--write] FILE.qen\n"
    "      Finds the stretches of speech between pauses in the recording (a pause at\n"
    "      least 250 ms, a stretch at least 100 ms unless given) and assigns them in\n"
    "      order to the words from N (default 1) on; words that have a segment keep\n"
    "      it. Prints the proposed segments as segments does; with --write stores\n"
    "      them in FILE.qseg. The sample file itself never changes.\n"
    "  analyse [--kt DIR] [--format text|json|csv|html] FILE.qen\n"
    "      The clinical measures (PCC, PCC-R, PVC, PPC, PWC, PMLU, PWP), the\n"
    "      consonant inventory by word position and the error patterns of the\n"
    "      sample, with the numbers of the words where each pattern occurs.\n"
    "  agree [--kt DIR] [--format text|json|csv|html] FIRST.qen SECOND.qen\n"
    "      The agreement of two transcriptions of one sample, point by point: word,\n"
    "      segment, consonant, vowel and feature agreement with their counts, the\n"
    "      words that disagree with the places that differ, and the words not\n"
    "      compared (glosses that differ, an empty Transcription).\n"
    "\n"
    "Options:\n"
    "  --kt DIR    KT's folder, which holds the code list quen.cds (default: the\n"
    "              user's KT folder, ~/.local/share/quenlith/kt/; before the program\n"
    "              has made it, the bundled KT folder, named on standard error).\n"
    "  --help      This text; `quenlith-cli COMMAND --help` too.\n"
    "  --version   The version and licence.\n"
    "  --          What follows names files, even when it starts with -.\n"
    "\n"
    "A sample to show, export, check or analyse may be - for standard input.\n"
    "Text is read and written as UTF-8. Errors go to standard error; the exit status\n"
    "is 0 on success, 1 when check finds a failure and 2 on any error.\n";

struct Arguments {
    std::map<std::string, std::string> values; // --kt, --format, -o
    std::set<std::string> flags;               // --codes, --help
    std::vector<std::string> files;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "quenlith-cli: %s\n", message.c_str());
    return kFailed;
}

void print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Options a command takes: those with a value and the plain flags.
struct OptionSet {
    std::set<std::string> withValue;
    std::set<std::string> flags;
};

std::optional<Arguments> parseArguments(const std::vector<std::string>& args,
                                        const OptionSet& options, std::string* error) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--") { // what follows names files, even when it starts with -
            parsed.files.insert(parsed.files.end(), args.begin() + static_cast<long>(i) + 1,
                                args.end());
            break;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.flags.insert("--help");
            continue;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            parsed.files.push_back(arg);
            continue;
        }
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = arg.find('='); eq != std::string::npos && arg[1] == '-') {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        if (options.withValue.count(arg)) {
            if (inlineValue) {
                parsed.values[arg] = *inlineValue;
            } else if (i + 1 < args.size()) {
                parsed.values[arg] = args[++i];
            } else {
                *error = arg + " needs a value";
                return std::nullopt;
            }
        } else if (options.flags.count(arg) && !inlineValue) {
            parsed.flags.insert(arg);
        } else {
            *error = "unknown option " + args[i];
            return std::nullopt;
        }
    }
    return parsed;
}

// Parses a command's arguments into `args`. Returns -1 to go on, or the exit status when the
// command is done: its help was printed, or the arguments were wrong.
int parseOrStop(const std::vector<std::string>& raw, const OptionSet& options, Arguments& args) {
    std::string error;
    auto parsed = parseArguments(raw, options, &error);
    if (!parsed) return fail(error + "\nTry 'quenlith-cli --help'.");
    if (parsed->flags.count("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    args = std::move(*parsed);
    return -1;
}

std::string defaultKtFolder() {
    std::string notice;
    const std::string folder = cliKtFolder(&notice);
    if (!notice.empty()) std::fprintf(stderr, "quenlith-cli: %s\n", notice.c_str());
    return folder;
}

std::optional<CodeTable> loadCodeTable(const Arguments& args, std::string* error) {
    const auto kt = args.values.find("--kt");
    const std::string folder =
        kt != args.values.end() ? withTrailingSeparator(kt->second) : defaultKtFolder();
    const std::string path = resolveKtPath(folder + "quen.cds");
    std::string reason;
    const auto bytes = readWholeFile(path, &reason);
    if (!bytes) {
        *error = path + ": " + reason + " (give KT's folder with --kt DIR)";
        return std::nullopt;
    }
    auto codes = readCodeTable(*bytes);
    if (!codes) {
        *error =
            path + ", line " + std::to_string(codes.error().line) + ": " + codes.error().message;
        return std::nullopt;
    }
    return std::move(codes).value();
}

std::optional<SampleFile> loadSample(const std::string& path, std::string* error) {
    std::string reason;
    const auto bytes = readInputFile(path, &reason);
    if (!bytes) {
        *error = inputFileName(path) + ": " + reason;
        return std::nullopt;
    }
    auto file = readSampleFile(*bytes);
    if (!file) {
        *error = inputFileName(path) + ", line " + std::to_string(file.error().line) + ": " + file.error().message;
        return std::nullopt;
    }
    return std::move(file).value();
}

// The sample and code table every sample command starts from.
struct SampleInput {
    SampleFile file;
    CodeTable codes;
};

std::optional<SampleInput> sampleInput(const Arguments& args, std::string* error) {
    if (args.files.size() != 1) {
        *error = "name one sample file (FILE.qen)";
        return std::nullopt;
    }
    auto codes = loadCodeTable(args, error);
    if (!codes) return std::nullopt;
    auto file = loadSample(args.files[0], error);
    if (!file) return std::nullopt;
    return SampleInput{std::move(*file), std::move(*codes)};
}

int runShow(const std::vector<std::string>& raw) {
    Arguments args;
    if (const int status = parseOrStop(raw, {{"--kt"}, {"--codes"}}, args); status >= 0)
        return status;
    std::string error;
    const auto input = sampleInput(args, &error);
    if (!input) return fail(error);
    const PhoneticStyle style =
        args.flags.count("--codes") ? PhoneticStyle::Codes : PhoneticStyle::Ipa;
    print(showSample(input->file, input->codes, style));
    return 0;
}

int runExport(const std::vector<std::string>& raw) {
    Arguments args;
    if (const int status = parseOrStop(raw, {{"--kt", "--format"}, {"--no-bom"}}, args);
        status >= 0)
        return status;
    TableFormat format = TableFormat::Csv;
    if (const auto it = args.values.find("--format"); it != args.values.end()) {
        if (it->second == "tsv")
            format = TableFormat::Tsv;
        else if (it->second != "csv")
            return fail("--format takes csv or tsv, not " + it->second);
    }
    std::string error;
    const auto input = sampleInput(args, &error);
    if (!input) return fail(error);
    // Without the byte-order mark a spreadsheet takes UTF-8 for the local code page.
    if (format == TableFormat::Csv && !args.flags.count("--no-bom")) print("\xEF\xBB\xBF");
    print(exportSample(input->file, input->codes, format));
    return 0;
}

int runCheck(const std::vector<std::string>& raw) {
    Arguments args;
    if (const int status = parseOrStop(raw, {{"--kt"}, {}}, args); status >= 0) return status;
    std::string error;
    const auto input = sampleInput(args, &error);
    if (!input) return fail(error);
    const auto failures = checkSample(input->file, input->codes);
    for (const RuleFailure& failure : failures)
        print("word " + std::to_string(failure.word) + ": " + failure.message + "\n");
    return failures.empty() ? 0 : 1;
}

int runWordList(const std::vector<std::string>& raw) {
    Arguments args;
    if (const int status = parseOrStop(raw, {{"--kt", "-o"}, {}}, args); status >= 0) return status;
    const auto output = args.values.find("-o");
    if (args.files.size() != 1 || output == args.values.end())
        return fail("usage: quenlith-cli wordlist [--kt DIR] FILE.wdl -o NEW.qen");
    const std::string& path = args.files[0];
    const std::string name = fileNamePart(path);
    if (!isWordListName(name))
        return fail(path + " is not a word list: its name does not end in .wdl");

    std::string reason;
    const auto bytes = readWholeFile(path, &reason);
    if (!bytes) return fail(path + ": " + reason);
    const auto list = readWordList(*bytes);
    if (!list)
        return fail(path + ", line " + std::to_string(list.error().line) + ": " +
                    list.error().message);

    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const std::string date = encode1252(std::u16string(
        reinterpret_cast<const char16_t*>(today.utf16()), static_cast<std::size_t>(today.size())));
    const std::string listName = wordListNameFor(encode1252(utf16FromUtf8(name)));
    if (!writeFileAtomically(output->second, sampleFromWordList(list.value(), listName, date),
                             &reason))
        return fail(output->second + ": " + reason);
    return 0;
}

struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>& args); // the arguments after the name
};

} // namespace
} // namespace quenlith

int main(int argc, char** argv) {
    using namespace quenlith;
    // One row per command. The dictionary's `lookup` takes its place here beside them.
    const std::vector<Command> commands = {
        {"show", runShow},
        {"export", runExport},
        {"check", runCheck},
        {"wordlist", runWordList},
        {"lookup", runLookup},
        {"segments",
         [](const std::vector<std::string>& args) {
             return runSegmentsCommand(args, std::cout, std::cerr);
         }},
        {"segment",
         [](const std::vector<std::string>& args) {
             SoundFileDecoder decoder;
             return runSegmentCommand(args, decoder, std::cout, std::cerr);
         }},
        {"analyse", runAnalyse},
        {"agree", runAgree},
    };

    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return kFailed;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (name == "--version" || name == "-V") {
        std::fputs(versionText("quenlith-cli").c_str(), stdout);
        return 0;
    }
    for (const Command& command : commands)
        if (name == command.name)
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
    return fail("unknown command '" + name + "'\nTry 'quenlith-cli --help'.");
}
