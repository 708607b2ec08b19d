/*
 * Turns a list of paths into caseload samples, analyses them in parallel and writes their figures
 * out as CSV or JSON. caseloadSamples expands folders into sorted .qen files and records a folder
 * it cannot walk as failed. analyseCaseload then fills each sample not already failed, and
 * pooledAnalysis sums the counts of the read ones. caseloadCsv and caseloadJson both take their
 * fields from summaryRows, so a sample and the pooled figures share one field order; failed
 * samples get no row and appear in JSON only under "failed".
 */
#include "app/analysis/caseload.h"

#include "app/analysis/report_text.h"

#include "app/analysis/analysis_report.h"
#include "core/file_util.h"
#include "kt/sample_file.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>

namespace quenlith {

namespace {

namespace fs = std::filesystem;

// Keeps what follows the first colon, less leading spaces: "Date: 3/4/2024" gives "3/4/2024"; a
// line without a colon is kept whole but trimmed, and an all-space line gives "".
std::string dateOf(const std::string& dateLine) {
    std::string date = dateLine;
    if (const auto colon = date.find(':'); colon != std::string::npos) date.erase(0, colon + 1);
    const auto first = date.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : date.substr(first);
}

// Runs on worker threads, but writes only to its own sample and reads the options, so threads
// working on different samples share no mutable state.
void analyseOne(CaseloadSample& sample, const AnalysisOptions& options) {
    std::string reason;
    const auto bytes = readWholeFile(sample.path, &reason);
    if (!bytes) {
        sample.error = reason;
        return;
    }
    const auto file = readSampleFile(*bytes);
    if (!file) {
        // A parse failure is stored as "line N: " followed by the parser's message.
        sample.error = "line " + std::to_string(file.error().line) + ": " + file.error().message;
        return;
    }
    sample.date = dateOf(file.value().dateLine);
    sample.analysis = analyseSample(analysisWordsOf(file.value()), options);
    // A caseload keeps only the counts: a thousand samples' words would fill the memory.
    sample.analysis.words = {};
    sample.analysis.consonants = {};
    sample.analysis.leftOut = {};
}

// The fields of one row: name and value, measures with their counts after them.
std::vector<std::pair<std::string, std::string>> rowFields(const SampleAnalysis& a) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const SummaryRow& row : summaryRows(a)) {
        // An "n/a" number becomes an empty field, while a text measure keeps its word; the "_n"
        // and "_of" fields follow only rows that carry a ratio.
        fields.emplace_back(row.key, row.isText || row.value != "n/a" ? row.value : "");
        if (row.ratio) {
            fields.emplace_back(row.key + "_n", std::to_string(row.ratio->hits));
            fields.emplace_back(row.key + "_of", std::to_string(row.ratio->total));
        }
    }
    return fields;
}

// Numbers go in as their formatted text ("86.0"), "n/a" as null and text measures as quoted
// strings, so the figures match the CSV's digit for digit.
std::string jsonObject(const std::string& file, const std::string& date, const SampleAnalysis& a) {
    std::string out = "{\"file\": " + jsonString(file) + ", \"date\": " + jsonString(date);
    for (const SummaryRow& row : summaryRows(a)) {
        out += ", " + jsonString(row.key) + ": " +
               (row.isText           ? jsonString(row.value)
                : row.value == "n/a" ? "null"
                                     : row.value);
        if (row.ratio)
            out += ", " + jsonString(row.key + "_n") + ": " + std::to_string(row.ratio->hits) +
                   ", " + jsonString(row.key + "_of") + ": " + std::to_string(row.ratio->total);
    }
    return out + "}";
}

} // namespace

std::vector<CaseloadSample> caseloadSamples(const std::vector<std::string>& paths) {
    std::vector<CaseloadSample> samples;
    for (const std::string& path : paths) {
        std::error_code error;
        // Anything that is not a folder, including a path that does not exist, becomes a sample
        // with no error; reading it later is what records the failure.
        if (!fs::is_directory(path, error)) {
            samples.push_back({path, {}, {}, {}});
            continue;
        }
        std::vector<std::string> found;
        for (fs::recursive_directory_iterator
                 it(path, fs::directory_options::skip_permission_denied, error),
             end;
             !error && it != end; it.increment(error)) {
            std::string extension = it->path().extension().string();
            // The extension is compared in lower case, so "A.QEN" is found as well as "a.qen".
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (extension == ".qen" && it->is_regular_file()) found.push_back(it->path().string());
        }
        // A failed walk records the folder itself as one failed sample and drops the files found
        // before the failure.
        if (error) {
            samples.push_back({path, {}, {}, error.message()});
            continue;
        }
        std::sort(found.begin(), found.end());
        for (std::string& file : found)
            samples.push_back({std::move(file), {}, {}, {}});
    }
    return samples;
}

void analyseCaseload(std::vector<CaseloadSample>& samples, const AnalysisOptions& options,
                     unsigned threads) {
    // hardware_concurrency may report 0, so at least one thread is used; the count is then capped
    // at the number of samples, e.g. 8 cores and 3 samples give 3.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(samples.size()));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each fetch-and-increment of the atomic counter hands out one index, so every sample is
        // analysed by exactly one thread.
        for (std::size_t i = next++; i < samples.size(); i = next++)
            if (samples[i].error.empty()) analyseOne(samples[i], options);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    // The calling thread works too, which is why only threads - 1 are started; with no samples
    // threads is 0, none start and this call finds nothing to do.
    work();
    for (std::thread& t : pool)
        t.join();
}

SampleAnalysis pooledAnalysis(const std::vector<CaseloadSample>& samples) {
    SampleAnalysis pooled;
    for (const CaseloadSample& s : samples) {
        if (!s.error.empty()) continue;
        const SampleAnalysis& a = s.analysis;
        // Each read sample overwrites the codes, so the last read sample's codes are kept.
        pooled.leaveOutCodes = a.leaveOutCodes;
        pooled.wordsAnalysed += a.wordsAnalysed;
        pooled.wordsLeftOut += a.wordsLeftOut;
        pooled.pcc += a.pcc;
        pooled.pccRevised += a.pccRevised;
        pooled.pvc += a.pvc;
        pooled.ppc += a.ppc;
        pooled.pwc += a.pwc;
        pooled.pmluPoints += a.pmluPoints;
        pooled.pwpPoints += a.pwpPoints;
    }
    // The means are rebuilt from the summed points: 30 points over 10 words and 50 over 20 give
    // 80/30 = 2.67, not the mean 2.75 of 3.0 and 2.5; with no points they stay as
    // default-constructed.
    if (pooled.pmluPoints.total > 0) {
        pooled.pmlu = static_cast<double>(pooled.pmluPoints.hits) / pooled.pmluPoints.total;
        pooled.pwp = static_cast<double>(pooled.pwpPoints.hits) / pooled.pwpPoints.total;
    }
    return pooled;
}

std::string caseloadCsv(const std::vector<CaseloadSample>& samples) {
    // The header comes from the pooled rows, so sample rows line up only while summaryRows gives
    // every analysis the same keys and ratios; with no read samples the output is the header and
    // the pooled row.
    const SampleAnalysis pooled = pooledAnalysis(samples);
    std::string out = "file,date";
    for (const auto& [name, value] : rowFields(pooled))
        out += "," + name;
    out += "\r\n";
    const auto row = [&out](const std::string& file, const std::string& date,
                            const SampleAnalysis& a) {
        out += csvField(file) + "," + csvField(date);
        for (const auto& [name, value] : rowFields(a))
            out += "," + csvField(value);
        out += "\r\n";
    };
    for (const CaseloadSample& s : samples)
        if (s.error.empty()) row(s.path, s.date, s.analysis);
    row("pooled", "", pooled);
    return out;
}

std::string caseloadJson(const std::vector<CaseloadSample>& samples,
                         const AnalysisOptions& options) {
    // The rule set and leave-out codes come from the options, not from the samples.
    std::string out = "{\n  \"rule_set\": " + jsonString(kRuleSetName) +
                      ",\n  \"leave_out_codes\": " + jsonString(options.leaveOutCodes) +
                      ",\n  \"samples\": [";
    bool first = true;
    for (const CaseloadSample& s : samples) {
        if (!s.error.empty()) continue;
        out += (first ? "\n    " : ",\n    ") + jsonObject(s.path, s.date, s.analysis);
        first = false;
    }
    // first still true means nothing was written, so the array closes as "[]" on the same line.
    out += first ? "],\n" : "\n  ],\n";
    out +=
        "  \"pooled\": " + jsonObject("pooled", "", pooledAnalysis(samples)) + ",\n  \"failed\": [";
    first = true;
    for (const CaseloadSample& s : samples) {
        if (s.error.empty()) continue;
        out += (first ? "\n    " : ",\n    ") + std::string("{\"file\": ") + jsonString(s.path) +
               ", \"error\": " + jsonString(s.error) + "}";
        first = false;
    }
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace quenlith
