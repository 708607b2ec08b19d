/*
 * Runs the transcribe command. It checks the options, loads the segmented sample and decodes the
 * recording only when some word needs drafting. It then drafts the words with draftTranscriptions
 * and prints the DraftResult as text, json or tsv. All three printers read the same words and
 * skipped lists. Glosses are Windows-1252 bytes and targets are codes, so every printer turns them
 * into UTF-8 through utf8From1252 and ipa. Command-line mistakes go through speechUsageError;
 * later failures print a reason on err and return kFailed.
 */
#include "cli/transcribe_cli.h"

#include "app/analysis/report_text.h"
#include "app/speech/draft_transcription.h"
#include "cli/command_options.h"
#include "cli/segments_cli.h"
#include "cli/speech_recording.h"
#include "core/cp1252.h"
#include "kt/sample_document.h"
#include "phonetic/ipa_map.h"

#include <cstdio>
#include <ostream>

namespace quenlith {

namespace {

// Exit status when the run stops after its options were read: no segmented sample, no usable
// recording or a failed draft. It is also returned after speechCommandWords has printed its own
// usage error.
constexpr int kFailed = 2;

constexpr const char* kTranscribeUsage =
    "Usage: quenlith-cli transcribe [--words N-M] [--format text|json|tsv] [--threads N]\n"
    "                               FILE.qen\n"
    "Drafts a transcription of every word that has a segment of the sample's recording:\n"
    "the speech engine (CMU PocketSphinx, US English model) hears which of the child's\n"
    "likely productions of the Target was said (the Target, or it with one or two common\n"
    "error patterns), or, when none fits, the sounds it heard. Per word: number, gloss,\n"
    "target, draft (IPA), confidence (0-1) and the next best productions with their\n"
    "scores below the draft. Words without a segment are listed as skipped. A draft is\n"
    "a proposal, never a clinician's judgement.\n"
    "  --words N-M   only the words numbered N to M (N alone: that word)\n"
    "  --format F    text (default), json ({\"words\": [...], \"skipped\": [...]}) or tsv\n"
    "  --threads N   words drafted at once (default: one per core)\n";

// Every usage error names this command, so the usage hint printed with it is the transcribe one.
int usageError(std::ostream& err, const std::string& message) {
    return speechUsageError(err, "transcribe", message);
}

// Codes become IPA as UTF-16 first, then UTF-8 for the output streams.
std::string ipa(const std::string& codes) {
    return utf8FromUtf16(ipaFromCodes(codes));
}

// Fixed decimals that do not depend on the stream's state: number(0.8567, 2) gives "0.86".
std::string number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A freely heard word has no patterns to list. Otherwise the pattern names are joined with ", ",
// and an empty list prints as "as the Target".
std::string changesText(const WordDraft& word) {
    if (word.heardFreely) return "not among the likely productions";
    std::string text;
    for (ErrorPattern pattern : word.changes)
        text += (text.empty() ? "" : ", ") + std::string(errorPatternName(pattern));
    return text.empty() ? "as the Target" : text;
}

// Each alternative is its IPA and its score at one decimal, joined with "; ", for example "X 12.3;
// Y 9.0". It is empty when there are none.
std::string alternativesText(const WordDraft& word) {
    std::string text;
    for (const DraftAlternative& alternative : word.alternatives)
        text += (text.empty() ? "" : "; ") + ipa(alternative.codes) + " " +
                number(alternative.score, 1);
    return text;
}

// A field of tsv output: tabs and line breaks become blanks.
std::string tsvField(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// Merges the two lists by index. Before each drafted word, the skipped words with a smaller index
// are printed, and those after the last draft follow at the end. This keeps word order as long as
// both lists are in index order.
void printText(const DraftResult& result, std::ostream& out) {
    std::size_t skipped = 0;
    for (const WordDraft& word : result.words) {
        while (skipped < result.skipped.size() && result.skipped[skipped].index < word.index) {
            const SkippedWord& s = result.skipped[skipped++];
            out << s.number << '\t' << utf8From1252(s.gloss) << "\tskipped: " << s.reason << '\n';
        }
        out << word.number << '\t' << utf8From1252(word.gloss) << '\t' << ipa(word.target)
            << '\t' << ipa(word.draft) << '\t' << number(word.confidence, 2) << '\t'
            << changesText(word);
        // The "next:" column appears only when there are alternatives, so text rows vary in
        // length.
        if (!word.alternatives.empty()) out << "\tnext: " << alternativesText(word);
        out << '\n';
    }
    for (; skipped < result.skipped.size(); ++skipped) {
        const SkippedWord& s = result.skipped[skipped];
        out << s.number << '\t' << utf8From1252(s.gloss) << "\tskipped: " << s.reason << '\n';
    }
}

// Skipped words go to err rather than out, so every out row has the header's seven columns. Only
// the gloss passes through tsvField.
void printTsv(const DraftResult& result, std::ostream& out, std::ostream& err) {
    out << "number\tgloss\ttarget\tdraft\tconfidence\tchanges\talternatives\n";
    for (const WordDraft& word : result.words)
        out << word.number << '\t' << tsvField(utf8From1252(word.gloss)) << '\t'
            << ipa(word.target) << '\t' << ipa(word.draft) << '\t'
            << number(word.confidence, 3) << '\t' << changesText(word) << '\t'
            << alternativesText(word) << '\n';
    for (const SkippedWord& s : result.skipped)
        err << "quenlith-cli: word " << s.number << " (" << utf8From1252(s.gloss)
            << ") skipped: " << s.reason << '\n';
}

// JSON is written by hand, with every string through jsonString. Each element starts its own line,
// with a comma before every element after the first. The closing bracket gets its own line only
// when the array had elements, so an empty list prints as "[]".
void printJson(const DraftResult& result, std::ostream& out) {
    out << "{\"words\": [";
    for (std::size_t i = 0; i < result.words.size(); ++i) {
        const WordDraft& word = result.words[i];
        out << (i ? ",\n  " : "\n  ") << "{\"number\": " << word.number
            << ", \"gloss\": " << jsonString(utf8From1252(word.gloss))
            << ", \"target\": " << jsonString(ipa(word.target))
            << ", \"draft\": " << jsonString(ipa(word.draft))
            << ", \"confidence\": " << number(word.confidence, 3)
            << ", \"heard_freely\": " << (word.heardFreely ? "true" : "false")
            << ", \"changes\": [";
        for (std::size_t c = 0; c < word.changes.size(); ++c)
            out << (c ? ", " : "") << jsonString(std::string(errorPatternName(word.changes[c])));
        out << "], \"alternatives\": [";
        for (std::size_t a = 0; a < word.alternatives.size(); ++a)
            out << (a ? ", " : "") << "{\"draft\": " << jsonString(ipa(word.alternatives[a].codes))
                << ", \"score\": " << number(word.alternatives[a].score, 1) << '}';
        out << "]}";
    }
    out << (result.words.empty() ? "]" : "\n]") << ",\n\"skipped\": [";
    for (std::size_t i = 0; i < result.skipped.size(); ++i) {
        const SkippedWord& s = result.skipped[i];
        out << (i ? ",\n  " : "\n  ") << "{\"number\": " << s.number
            << ", \"gloss\": " << jsonString(utf8From1252(s.gloss))
            << ", \"reason\": " << jsonString(s.reason) << '}';
    }
    out << (result.skipped.empty() ? "]" : "\n]") << "}\n";
}

} // namespace

int runTranscribeCommand(const std::vector<std::string>& args, RecordingDecoder& decoder,
                         const std::string& modelFolder, std::ostream& out, std::ostream& err) {
    DraftOptions options;
    options.modelFolder = modelFolder;
    static constexpr CommandOption kOptions[] = {
        {"--words", true}, {"--format", true}, {"--threads", true}};
    std::string error;
    const auto parsed = parseCommandLine(args, kOptions, &error);
    if (!parsed) return usageError(err, error);
    // Help is answered before any value is checked, so --help with a bad --format still prints the
    // usage.
    if (parsed->help) {
        out << kTranscribeUsage;
        return 0;
    }
    const std::string format = parsed->value("--format").value_or("text");
    if (format != "text" && format != "json" && format != "tsv")
        return usageError(err, "--format takes text, json or tsv, not " + format);
    if (const auto value = parsed->value("--threads")) {
        const auto n = wholeNumber(*value);
        // A value that is not a whole number and one outside 1..256 get the same message.
        if (!n || *n < 1 || *n > 256)
            return usageError(err, "--threads takes a number from 1 to 256, not " + *value);
        options.threads = static_cast<unsigned>(*n);
    }
    const auto words = speechCommandWords(*parsed, "transcribe", err);
    if (!words) return kFailed;
    options.firstNumber = words->firstNumber;
    options.lastNumber = words->lastNumber;
    const std::string& file = words->file;

    SampleDocument sample;
    // loadSegmentedSample writes its own reason on err.
    if (!loadSegmentedSample(file, &sample, err)) return kFailed;
    std::vector<SkippedWord> skipped;
    // recordingForSpeech runs only when some word in the range has a segment to draft. When none
    // has, its failures (no recording, missing model, undecodable audio) do not stop the run, and
    // audio stays empty.
    const bool anything = !wordsToDraft(sample, options, &skipped).empty();
    std::vector<std::int16_t> audio;
    if (anything) {
        if (!recordingForSpeech(sample, file, decoder, modelFolder, &audio, err)) return kFailed;
    }
    DraftResult result;
    int reported = 0;
    // Prints only when the completed tenth rises. With total 45, done 4 gives 40/45 = 0 and prints
    // nothing; done 5 gives 1 and prints, and done 9 gives 2 and prints. Runs of fewer than 20
    // words never print progress.
    const auto progress = [&](int done, int total) {
        // Long samples report each tenth done.
        if (total >= 20 && done * 10 / total > reported) {
            reported = done * 10 / total;
            err << "quenlith-cli: " << done << " of " << total << " words drafted\n";
        }
        return true;
    };
    // On failure nothing is written to out; only the draft's error appears on err.
    if (!draftTranscriptions(sample, audio, options, &result, &error, progress)) {
        err << "quenlith-cli: " << error << '\n';
        return kFailed;
    }
    if (format == "json")
        printJson(result, out);
    else if (format == "tsv")
        printTsv(result, out, err);
    else
        printText(result, out);
    return 0;
}

} // namespace quenlith
