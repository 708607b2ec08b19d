#pragma once

#include "app/analysis/analysis.h"

#include <string>
#include <vector>

namespace quenlith {

// One sample of a caseload: its figures, or why it could not be read.
struct CaseloadSample {
    std::string path;
    std::string date;        // the sample's date line without its label: "3/4/2024"
    SampleAnalysis analysis; // the summary's counts; the words' details are not kept
    std::string error;       // empty when the sample was read
};

// The sample files `paths` name: files as they are, folders searched through for *.qen files
// (in name order). A path that is neither comes back as a sample with its error.
std::vector<CaseloadSample> caseloadSamples(const std::vector<std::string>& paths);

// Reads and analyses every sample not already failed, on `threads` threads (0: every core).
// A sample that cannot be read gets its error; the others go on.
void analyseCaseload(std::vector<CaseloadSample>& samples, const AnalysisOptions& options,
                     unsigned threads = 0);

// The figures of all read samples pooled from their summed counts (not a mean of their
// percentages).
SampleAnalysis pooledAnalysis(const std::vector<CaseloadSample>& samples);

// One row per sample read (file, date, words analysed and left out, every measure with its
// counts) and a last row "pooled"; CR LF line ends.
std::string caseloadCsv(const std::vector<CaseloadSample>& samples);
// {"rule_set", "leave_out_codes", "samples": [...], "pooled": {...}, "failed": [...]}.
std::string caseloadJson(const std::vector<CaseloadSample>& samples,
                         const AnalysisOptions& options);

} // namespace quenlith
