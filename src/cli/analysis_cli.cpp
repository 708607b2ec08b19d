#include "cli/analysis_cli.h"

#include "app/analysis/analysis.h"
#include "app/analysis/analysis_report.h"
#include "core/file_util.h"
#include "kt/sample_file.h"

#include <iostream>

namespace quenlith {

const char* const kAnalyseUsage =
    "Usage: quenlith-cli analyse [--kt DIR] [--format text|json|csv|html] FILE.qen\n"
    "\n"
    "The clinical measures of the sample (PCC, PCC-R, PVC, PPC, PWC, PMLU, PWP), its\n"
    "consonant inventory by word position and its error patterns with the numbers of\n"
    "the words where they occur. Words marked deleted or without a Target or a\n"
    "Transcription are left out and counted. The sample file is not changed.\n"
    "\n"
    "  --kt DIR       KT's folder (accepted as by the other commands; not needed here)\n"
    "  --format F     text (the default), json, csv or html\n";

namespace {

constexpr int kFailed = 2;

int usageError(std::ostream& err, const std::string& message) {
    err << "quenlith-cli analyse: " << message << "\n" << kAnalyseUsage;
    return kFailed;
}

} // namespace

int runAnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string format = "text";
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            inlineValue = true;
        }
        if (arg == "--help" || arg == "-h") {
            out << kAnalyseUsage;
            return 0;
        }
        if (arg == "--kt" || arg == "--format") {
            if (!inlineValue) {
                if (i + 1 >= args.size()) return usageError(err, arg + " needs a value");
                value = args[++i];
            }
            if (arg == "--format") format = value;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') return usageError(err, "unknown option " + args[i]);
        files.push_back(arg);
    }
    if (format != "text" && format != "json" && format != "csv" && format != "html")
        return usageError(err, "--format takes text, json, csv or html, not " + format);
    if (files.size() != 1) return usageError(err, "name one sample file (FILE.qen)");

    const std::string& path = files[0];
    std::string reason;
    const auto bytes = readWholeFile(path, &reason, kMaxSampleFileBytes);
    if (!bytes) {
        err << "quenlith-cli: " << path << ": " << reason << "\n";
        return kFailed;
    }
    const auto file = readSampleFile(*bytes);
    if (!file) {
        err << "quenlith-cli: " << path << ", line " << file.error().line << ": "
            << file.error().message << "\n";
        return kFailed;
    }
    const SampleAnalysis analysis = analyseSample(analysisWordsOf(file.value()));
    const std::string title = fileNamePart(path);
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
