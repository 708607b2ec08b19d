// quenlith-cli: the command-line companion. Each command is a row of the table in main(); the
// work itself is done by the same core the program uses.

#include "app/audio/sound_file_decoder.h"
#include "app/entry/rules.h"
#include "app/sample/interchange_commands.h"
#include "app/speech/speech_engine.h"
#include "app/startup/last_resort.h"
#include "app/startup/program_arguments.h"
#include "cli/agree_cli.h"
#include "cli/analysis_cli.h"
#include "cli/command_options.h"
#include "cli/input_file.h"
#include "cli/lookup_cli.h"
#include "cli/segments_cli.h"
#include "cli/refine_cli.h"
#include "cli/transcribe_cli.h"
#include "cli/usage.h"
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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {
namespace {

constexpr int kFailed = 2; // a usage error or a file that could not be read or written

using Arguments = CommandLine;

int fail(const std::string& message) {
    std::fprintf(stderr, "quenlith-cli: %s\n", message.c_str());
    return kFailed;
}

// Parses a command's arguments into `args`. Returns -1 to go on, or the exit status when the
// command is done: its help was printed, or the arguments were wrong.
int parseOrStop(const std::vector<std::string>& raw, std::span<const CommandOption> options,
                Arguments& args, std::ostream& out) {
    std::string error;
    auto parsed = parseCommandLine(raw, options, &error);
    if (!parsed) return fail(error + "\nTry 'quenlith-cli --help'.");
    if (parsed->help) {
        out << kUsage;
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
    const auto bytes = readInputFile(path, &reason, kMaxSampleFileBytes);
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

// The options of each command of this file; -o of the commands that write a document is taken
// out before (takeOutputOption).
constexpr CommandOption kShowOptions[] = {{"--kt", true}, {"--codes", false}};
constexpr CommandOption kExportOptions[] = {
    {"--kt", true}, {"--format", true}, {"--language", true}, {"--no-bom", false}};
constexpr CommandOption kCheckOptions[] = {{"--kt", true}};
constexpr CommandOption kWordListOptions[] = {{"--kt", true}, {"-o", true}};

int runShow(const std::vector<std::string>& raw, std::ostream& out) {
    Arguments args;
    if (const int status = parseOrStop(raw, kShowOptions, args, out); status >= 0)
        return status;
    std::string error;
    const auto input = sampleInput(args, &error);
    if (!input) return fail(error);
    const PhoneticStyle style =
        args.has("--codes") ? PhoneticStyle::Codes : PhoneticStyle::Ipa;
    out << showSample(input->file, input->codes, style);
    return 0;
}

// The aligned formats and the one each --format value names.
const std::map<std::string, InterchangeFormat> kInterchangeFormats = {
    {"textgrid", InterchangeFormat::TextGrid},
    {"eaf", InterchangeFormat::Eaf},
    {"chat", InterchangeFormat::Chat}};

// `output` is the file -o names, if any: an ELAN document finds its recording relative to it.
int runExport(const std::vector<std::string>& raw, std::ostream& out,
              const std::optional<std::string>& output) {
    Arguments args;
    if (const int status =
            parseOrStop(raw, kExportOptions, args, out);
        status >= 0)
        return status;
    TableFormat format = TableFormat::Csv;
    const auto language = args.values.find("--language");
    if (const auto it = args.values.find("--format"); it != args.values.end()) {
        if (const auto aligned = kInterchangeFormats.find(it->second);
            aligned != kInterchangeFormats.end()) {
            if (args.files.size() != 1) return fail("name one sample file (FILE.qen)");
            if (args.files[0] == "-")
                return fail("--format " + it->second +
                            " needs the sample's segments, kept in a file beside it: name the "
                            "sample file, not -");
            InterchangeOptions options;
            options.format = aligned->second;
            if (language != args.values.end()) {
                if (options.format != InterchangeFormat::Chat)
                    return fail("--language is taken with --format chat");
                if (language->second != "eng" && language->second != "spa")
                    return fail("--language takes eng or spa, not " + language->second);
                options.spanish = language->second == "spa";
            }
            std::string error;
            auto codes = loadCodeTable(args, &error);
            if (!codes) return fail(error);
            options.codes = std::move(*codes);
            if (output) options.outputPath = std::filesystem::absolute(*output).string();
            options.dateTime = currentDateTime();
            SoundFileDecoder decoder;
            return runInterchangeExport(args.files[0], options, decoder, out, std::cerr);
        }
        if (it->second == "tsv")
            format = TableFormat::Tsv;
        else if (it->second != "csv")
            return fail("--format takes csv, tsv, textgrid, eaf or chat, not " + it->second);
    }
    if (language != args.values.end()) return fail("--language is taken with --format chat");
    std::string error;
    const auto input = sampleInput(args, &error);
    if (!input) return fail(error);
    // Without the byte-order mark a spreadsheet takes UTF-8 for the local code page.
    if (format == TableFormat::Csv && !args.has("--no-bom")) out << "\xEF\xBB\xBF";
    out << exportSample(input->file, input->codes, format);
    return 0;
}

int runCheck(const std::vector<std::string>& raw, std::ostream& out) {
    Arguments args;
    if (const int status = parseOrStop(raw, kCheckOptions, args, out); status >= 0)
        return status;
    std::string error;
    const auto input = sampleInput(args, &error);
    if (!input) return fail(error);
    const auto failures = checkSample(input->file, input->codes);
    for (const RuleFailure& failure : failures)
        out << "word " << failure.word << ": " << failure.message << "\n";
    return failures.empty() ? 0 : 1;
}

int runWordList(const std::vector<std::string>& raw, std::ostream& out) {
    Arguments args;
    if (const int status = parseOrStop(raw, kWordListOptions, args, out); status >= 0)
        return status;
    const auto output = args.values.find("-o");
    if (args.files.size() != 1 || output == args.values.end())
        return fail("usage: quenlith-cli wordlist [--kt DIR] FILE.wdl -o NEW.qen");
    const std::string& path = args.files[0];
    const std::string name = fileNamePart(path);
    if (!isWordListName(name))
        return fail(path + " is not a word list: its name does not end in .wdl");

    std::string reason;
    const auto bytes = readWholeFile(path, &reason, kMaxWordListFileBytes);
    if (!bytes) return fail(path + ": " + reason);
    const auto list = readWordList(*bytes);
    if (!list)
        return fail(path + ", line " + std::to_string(list.error().line) + ": " +
                    list.error().message);

    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const std::string date = encode1252(std::u16string(
        reinterpret_cast<const char16_t*>(today.utf16()), static_cast<std::size_t>(today.size())));
    const std::string listName = wordListNameFor(encode1252(utf16FromUtf8(name)));
    // Read back before it is written, as Save does: a list whose name the sample's header
    // cannot keep (a line break in it) starts no sample.
    std::string problem;
    const auto sample = checkedSampleFromWordList(list.value(), listName, date, &problem);
    if (!sample)
        return fail(path + " cannot start a sample: " + problem +
                    "; rename the word list and try again");
    if (!writeFileAtomically(output->second, *sample, &reason))
        return fail(output->second + ": " + reason);
    return 0;
}

// Takes -o FILE (also --output FILE, --output=FILE) out of a command's arguments. False, with
// the reason, when it is given twice or without a file.
bool takeOutputOption(std::vector<std::string>& args, std::optional<std::string>* output,
                      std::string* error) {
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--") break; // what follows names files
        std::optional<std::string> value;
        std::size_t taken = 1;
        if (args[i] == "-o" || args[i] == "--output") {
            if (i + 1 == args.size()) {
                *error = args[i] + " needs a file";
                return false;
            }
            value = args[i + 1];
            taken = 2;
        } else if (args[i].rfind("--output=", 0) == 0) {
            value = args[i].substr(9);
        }
        if (!value) {
            ++i;
            continue;
        }
        if (output->has_value() || value->empty()) {
            *error = output->has_value() ? "-o is given twice" : "-o needs a file";
            return false;
        }
        *output = *value;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return true;
}

// Everything a command printed, written to standard output. Each write, the flush and the
// close are checked: a full disk or a closed pipe must not pass for success.
bool writeStandardOutput(std::string_view text, std::string* error) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                         std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int writeError = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (written && closed) return true;
    const int code = written ? errno : writeError;
    *error = code != 0 ? std::strerror(code) : "the write failed";
    return false;
}

// Delivers a command's document: into `output` through the atomic writer when -o names one
// (only when the command succeeded, so a failed run leaves the old file), otherwise on
// standard output. A failure to deliver is an error of its own, exit status 2.
int deliver(const std::string& text, int status, const std::optional<std::string>& output) {
    std::string reason;
    if (output) {
        if (status == kFailed) return status;
        if (!writeFileAtomically(*output, text, &reason)) return fail(*output + ": " + reason);
        return status;
    }
    if (!writeStandardOutput(text, &reason))
        return fail("standard output could not be written: " + reason);
    return status;
}

struct Command {
    const char* name;
    // The arguments after the name; what the command prints goes to `out`.
    std::function<int(const std::vector<std::string>& args, std::ostream& out)> run;
    bool takesOutputOption = true; // -o FILE in place of standard output
};

} // namespace
} // namespace quenlith

namespace {

int runCli(int argc, char** argv) {
    using namespace quenlith;
    // One row per command. The dictionary's `lookup` takes its place here beside them.
    std::optional<std::string> output; // -o FILE of the command run
    const std::vector<Command> commands = {
        {"show", runShow},
        {"export",
         [&output](const std::vector<std::string>& args, std::ostream& out) {
             return runExport(args, out, output);
         }},
        {"check", runCheck},
        // Its -o is the sample it writes.
        {"wordlist", runWordList, false},
        {"lookup",
         [](const std::vector<std::string>& args, std::ostream& out) {
             return runLookupCommand(args, out, std::cerr);
         }},
        {"segments",
         [](const std::vector<std::string>& args, std::ostream& out) {
             return runSegmentsCommand(args, out, std::cerr);
         }},
        {"segment",
         [](const std::vector<std::string>& args, std::ostream& out) {
             SoundFileDecoder decoder;
             return runSegmentCommand(args, decoder, out, std::cerr);
         }},
        {"transcribe",
         [](const std::vector<std::string>& args, std::ostream& out) {
             SoundFileDecoder decoder;
             return runTranscribeCommand(args, decoder, kSpeechModelFolder, out, std::cerr);
         }},
        {"refine-segments",
         [](const std::vector<std::string>& args, std::ostream& out) {
             SoundFileDecoder decoder;
             return runRefineSegmentsCommand(args, decoder, kSpeechModelFolder, out, std::cerr);
         }},
        {"analyse",
         [](const std::vector<std::string>& args, std::ostream& out) {
             return runAnalyseCommand(args, out, std::cerr);
         }},
        {"agree",
         [](const std::vector<std::string>& args, std::ostream& out) {
             return runAgreeCommand(args, out, std::cerr);
         }},
    };

    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return kFailed;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help")
        return deliver(kUsage, 0, std::nullopt);
    if (name == "--version" || name == "-V")
        return deliver(versionText("quenlith-cli"), 0, std::nullopt);
    for (const Command& command : commands) {
        if (name != command.name) continue;
        std::vector<std::string> args(argv + 2, argv + argc);
        std::string error;
        if (command.takesOutputOption && !takeOutputOption(args, &output, &error))
            return fail(error + "\nTry 'quenlith-cli --help'.");
        std::ostringstream out;
        const int status = command.run(args, out);
        return deliver(out.str(), status, output);
    }
    return fail("unknown command '" + name + "'\nTry 'quenlith-cli --help'.");
}

} // namespace

// Called by quenlith-cli (cli/launcher.cpp) with its arguments, once it has loaded this library.
extern "C" __attribute__((visibility("default"))) int quenlith_cli_main(int argc, char** argv) {
    return quenlith::runWithLastResort(
        "quenlith-cli", [&] { return runCli(argc, argv); }, std::cerr);
}
