/*
 * Runs `quenlith-cli agree`. It parses the options, checks the format and that exactly two files
 * are named, and reads each sample, stopping at the first one that fails. It then compares the
 * Transcriptions of the two samples' analysis words and writes the report in the chosen format.
 * The report names each sample by its file name without folders. Errors go to `err` with status 2,
 * while the report and help go to `out` with status 0.
 */
#include "cli/agree_cli.h"

#include "cli/command_options.h"

#include "app/analysis/agreement.h"
#include "app/analysis/agreement_report.h"
#include "core/file_util.h"
#include "kt/sample_file.h"

#include <iostream>
#include <optional>

namespace quenlith {

const char* const kAgreeUsage =
    "Usage: quenlith-cli agree [--kt DIR] [--format text|json|csv|html] FIRST.qen SECOND.qen\n"
    "\n"
    "The point-by-point agreement of two transcriptions of one sample: words are paired\n"
    "by number and gloss, each pair's Transcriptions aligned segment by segment, and\n"
    "word, segment, consonant, vowel and feature agreement given with their counts,\n"
    "then the words that disagree with the places that differ, and the words that were\n"
    "not compared (glosses that differ, an empty Transcription). Neither file changes.\n"
    "\n"
    "  --kt DIR       KT's folder (accepted as by the other commands; not needed here)\n"
    "  --format F     text (the default), json, csv or html\n";

namespace {

// Every failure of this command, of arguments or of reading, ends with this status; there is no
// partial success.
constexpr int kFailed = 2;

// Prints the message, then the whole usage text, so the user sees the accepted forms.
int usageError(std::ostream& err, const std::string& message) {
    err << "quenlith-cli agree: " << message << "\n" << kAgreeUsage;
    return kFailed;
}

// A file that cannot be read is named with the reason, and one that cannot be parsed is named with
// the line and the parser's message. Either way the result is empty and the caller stops.
std::optional<SampleFile> readSample(const std::string& path, std::ostream& err) {
    std::string reason;
    const auto bytes = readWholeFile(path, &reason);
    if (!bytes) {
        err << "quenlith-cli: " << path << ": " << reason << "\n";
        return std::nullopt;
    }
    auto file = readSampleFile(*bytes);
    if (!file) {
        err << "quenlith-cli: " << path << ", line " << file.error().line << ": "
            << file.error().message << "\n";
        return std::nullopt;
    }
    return std::move(file).value();
}

} // namespace

int runAgreeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Both options take a value. --kt is accepted so that command lines shared with other commands
    // work, but its value is never read.
    constexpr CommandOption kOptions[] = {{"--kt", true}, {"--format", true}};
    std::string error;
    const auto parsed = parseCommandLine(args, kOptions, &error);
    if (!parsed) return usageError(err, error);
    // Help is answered before the format or the files are checked, so "--help --format xml" still
    // ends with status 0.
    if (parsed->help) {
        out << kAgreeUsage;
        return 0;
    }
    const std::string format = parsed->value("--format").value_or("text");
    const std::vector<std::string>& files = parsed->files;
    if (format != "text" && format != "json" && format != "csv" && format != "html")
        return usageError(err, "--format takes text, json, csv or html, not " + format);
    // Exactly two files: one or three give the usage error.
    if (files.size() != 2) return usageError(err, "name two sample files (FIRST.qen SECOND.qen)");

    const auto first = readSample(files[0], err);
    if (!first) return kFailed;
    const auto second = readSample(files[1], err);
    if (!second) return kFailed;
    const Agreement agreement =
        compareTranscriptions(analysisWordsOf(*first), analysisWordsOf(*second));
    // Only the file names without folders reach the report, so two samples with the same name in
    // different folders look alike there.
    const std::string a = fileNamePart(files[0]);
    const std::string b = fileNamePart(files[1]);
    if (format == "json")
        out << agreementJson(agreement, a, b);
    else if (format == "csv")
        out << agreementCsv(agreement, a, b);
    else if (format == "html")
        out << agreementHtml(agreement, a, b);
    else
        out << agreementText(agreement, a, b);
    return 0;
}

// The same command on the process's standard output and standard error.
int runAgree(const std::vector<std::string>& args) {
    return runAgreeCommand(args, std::cout, std::cerr);
}

} // namespace quenlith
