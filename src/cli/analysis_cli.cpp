/*
 * Runs `quenlith-cli analyse` in one of two modes. Without --summary it reads one sample, from a
 * path or from "-" through readInputFile with a size limit, analyses its words and writes the
 * measures as text, json, csv or html. With --summary, runSummary gathers every sample from the
 * named files and folders, analyses the caseload, reports each failed sample on `err` and still
 * writes the table. The leave-out codes are checked and passed to both modes in AnalysisOptions.
 * Status 0 means every sample was read, 1 means some in a summary failed, and 2 means bad
 * arguments or an unreadable single sample.
 */
#include "cli/analysis_cli.h"

#include "cli/command_options.h"
#include "cli/input_file.h"

#include "app/analysis/analysis.h"
#include "app/analysis/analysis_report.h"
#include "app/analysis/caseload.h"
#include "core/file_util.h"
#include "kt/sample_file.h"

#include <algorithm>
#include <iostream>

namespace quenlith {

const char* const kAnalyseUsage =
    "Usage: quenlith-cli analyse [--kt DIR] [--format text|json|csv|html]\n"
    "                            [--leave-out-codes CODES] FILE.qen\n"
    "       quenlith-cli analyse --summary [--format csv|json] [--leave-out-codes CODES]\n"
    "                            PATH...\n"
    "\n"
    "The clinical measures of the sample (PCC with its severity band, PCC-R, PVC, PPC,\n"
    "PWC, PMLU, PWP), each with the counts behind it, its consonant inventory by word\n"
    "position, its error patterns with the numbers of the words where they occur, and\n"
    "the rules the figures follow. Words marked deleted, without a Gloss, Target or\n"
    "Transcription, or coded with one of the leave-out codes are left out and listed\n"
    "with the reason. The sample file is not changed.\n"
    "\n"
    "With --summary, every sample named and every .qen file in the folders named (and\n"
    "their subfolders) is read, on all processor cores: one row per sample (file, date,\n"
    "words analysed, every measure with its counts) and a last row of the figures\n"
    "pooled from the summed counts. A sample that cannot be read is named on standard\n"
    "error and the others go on; the exit status is then 1.\n"
    "\n"
    "  --kt DIR                KT's folder (accepted as by the other commands; not needed)\n"
    "  --format F              text (the default), json, csv or html; csv (the default)\n"
    "                          or json with --summary\n"
    "  --leave-out-codes CODES the code abbreviations whose words are left out, as one\n"
    "                          word (default UGNX: Unintelligible, Gloss uncertain, Not\n"
    "                          attempted, Excluded from analysis); \"\" leaves none out\n"
    "  --summary               a caseload: one row per sample\n";

namespace {

// Only the summary returns this: some samples failed, but the table of the others was written.
constexpr int kSomeFailed = 1;
constexpr int kFailed = 2;

int usageError(std::ostream& err, const std::string& message) {
    err << "quenlith-cli analyse: " << message << "\n" << kAnalyseUsage;
    return kFailed;
}

// A code is one printable character of the code line, never a blank or a comma.
bool validCodes(const std::string& codes) {
    // An empty string passes, since all_of holds on no characters, which is how "" leaves no words
    // out. "UGNX" passes, while "U,G" and "U G" fail.
    return std::all_of(codes.begin(), codes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7F && c != ',';
    });
}

// Errors are reported only after the whole caseload has been analysed, each failed sample with its
// path, in the order caseloadSamples gave. The table is written even when some failed.
int runSummary(const std::vector<std::string>& paths, const std::string& format,
               const AnalysisOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<CaseloadSample> samples = caseloadSamples(paths);
    analyseCaseload(samples, options);
    bool failed = false;
    for (const CaseloadSample& s : samples)
        if (!s.error.empty()) {
            err << "quenlith-cli: " << s.path << ": " << s.error << "\n";
            failed = true;
        }
    out << (format == "json" ? caseloadJson(samples, options) : caseloadCsv(samples));
    return failed ? kSomeFailed : 0;
}

} // namespace

int runAnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr CommandOption kOptions[] = {{"--kt", true},
                                          {"--format", true},
                                          {"--leave-out-codes", true},
                                          {"--summary", false}};
    std::string error;
    const auto parsed = parseCommandLine(args, kOptions, &error);
    if (!parsed) return usageError(err, error);
    if (parsed->help) {
        out << kAnalyseUsage;
        return 0;
    }
    // Empty here means not given. The default depends on the mode: csv for --summary and text
    // otherwise.
    std::string format = parsed->value("--format").value_or("");
    const bool summary = parsed->has("--summary");
    AnalysisOptions options;
    // AnalysisOptions keeps its own leave-out codes unless the option is given; an invalid value
    // stops the command before any file is read.
    if (const auto codes = parsed->value("--leave-out-codes")) {
        if (!validCodes(*codes))
            return usageError(err, "--leave-out-codes takes code abbreviations written "
                                   "together (as UGNX), not " +
                                       *codes);
        options.leaveOutCodes = *codes;
    }
    const std::vector<std::string>& files = parsed->files;
    if (summary) {
        if (format.empty()) format = "csv";
        if (format != "csv" && format != "json")
            return usageError(err, "--summary gives csv or json, not " + format);
        // The summary needs at least one path, while the single mode below needs exactly one.
        if (files.empty()) return usageError(err, "name the samples or folders to summarise");
        return runSummary(files, format, options, out, err);
    }
    if (format.empty()) format = "text";
    if (format != "text" && format != "json" && format != "csv" && format != "html")
        return usageError(err, "--format takes text, json, csv or html, not " + format);
    if (files.size() != 1) return usageError(err, "name one sample file (FILE.qen)");

    const std::string& path = files[0];
    std::string reason;
    // The limit kMaxSampleFileBytes stops an oversized input before it is parsed. Errors name the
    // input through inputFileName, so "-" is reported under that function's name for it.
    const auto bytes = readInputFile(path, &reason, kMaxSampleFileBytes);
    if (!bytes) {
        err << "quenlith-cli: " << inputFileName(path) << ": " << reason << "\n";
        return kFailed;
    }
    const auto file = readSampleFile(*bytes);
    if (!file) {
        err << "quenlith-cli: " << inputFileName(path) << ", line " << file.error().line << ": "
            << file.error().message << "\n";
        return kFailed;
    }
    const SampleAnalysis analysis = analyseSample(analysisWordsOf(file.value()), options);
    // A file is titled by its name without folders. The title is used only by the text and html
    // reports; json and csv carry none.
    const std::string title = path == "-" ? inputFileName(path) : fileNamePart(path);
    if (format == "json")
        out << analysisJson(analysis);
    else if (format == "csv")
        out << analysisCsv(analysis);
    else if (format == "html")
        out << analysisHtml(analysis, title);
    else
        out << analysisText(analysis, title);
    return 0;
}

} // namespace quenlith
