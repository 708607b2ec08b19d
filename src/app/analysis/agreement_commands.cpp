/*
 * Lets the user pick a second transcription of the sample on show and save a consensus of the two.
 * chooseSecondTranscription asks for a file through the platform's dialogs, refuses the sample
 * already open, then reads and parses the file and hands back its words for comparison.
 * consensusOf copies the open sample and puts the decided Transcriptions into the copy.
 * saveConsensusAs builds that copy and checks that it can be stored and read back before writing
 * it atomically, then writes its segment file beside it. Each failure shows a warning and returns
 * nothing or an empty path.
 */
#include "app/analysis/agreement_commands.h"

#include "app/quenlith.h"
#include "core/file_util.h"
#include "kt/sample_file.h"
#include "kt/segment_file.h"

#include <filesystem>
#include <system_error>

namespace quenlith {

namespace {

// The open dialog and the save dialog both use this filter, so they offer the same file type.
const char* const kSampleFilter = "QUEN Files (*.qen)|*.qen";

void warn(Quenlith& q, const Message& text) {
    showMessage(q, text, MessageButtons::Ok, MessageIcon::Warning);
}

// Compares the weakly canonical forms, so two spellings of one path match, and so does a save
// target that does not exist yet. If either path cannot be made canonical, the strings are
// compared as given. An empty path matches nothing, so a sample with no path of its own never
// blocks a choice.
bool sameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code error;
    const auto canonicalA = std::filesystem::weakly_canonical(Path(a).toFilesystem(), error);
    if (error) return a == b;
    const auto canonicalB = std::filesystem::weakly_canonical(Path(b).toFilesystem(), error);
    if (error) return a == b;
    return canonicalA == canonicalB;
}

// "kim.qen" -> "kim consensus.qen"
std::string consensusName(const std::string& samplePath) {
    std::string name = fileNamePart(samplePath);
    // Cuts a four-character extension only when its dot sits four from the end: "kim.qen" becomes
    // "kim", and "notes" stays whole. An empty result falls back to "sample consensus.qen".
    if (name.size() > 4 && name[name.size() - 4] == '.') name.resize(name.size() - 4);
    return (name.empty() ? std::string("sample") : name) + " consensus.qen";
}

} // namespace

std::optional<SecondTranscription> chooseSecondTranscription(Quenlith& q) {
    FileDialogRequest request;
    request.title = "Choose the second transcription of this sample";
    request.filter = kSampleFilter;
    // The dialog opens in the folder of the sample on show, or in the configured data folder when
    // that sample has no path yet.
    request.initialFolder =
        q.sample.samplePath.empty() ? q.config.ktDataFolder : folderPart(q.sample.samplePath);
    const std::string path = q.platform.fileDialogs->openFile(request);
    // An empty path means the user cancelled, so no message is shown.
    if (path.empty()) return std::nullopt;
    // Choosing the sample on show would compare it with itself, so it is refused with a warning.
    if (sameFile(path, q.sample.samplePath)) {
        warn(q, Message("%1 is the sample on show. Choose the other transcriber's sample of the "
                        "same words.")
                    .arg(Path(path)));
        return std::nullopt;
    }
    std::string reason;
    const auto bytes = readWholeFile(path, &reason);
    if (!bytes) {
        warn(q, Message("The sample %1 could not be opened:\r%2").arg(Path(path)).argUtf8(reason));
        return std::nullopt;
    }
    // A parse failure carries the line number and a message, and both go into the warning.
    const auto file = readSampleFile(*bytes);
    if (!file) {
        warn(q, Message("The sample %1 could not be read:\rline %2: %3")
                    .arg(Path(path))
                    .arg(file.error().line)
                    .argUtf8(file.error().message));
        return std::nullopt;
    }
    return SecondTranscription{path, analysisWordsOf(file.value())};
}

SampleDocument consensusOf(const SampleDocument& first,
                           const std::vector<ConsensusChoice>& choices) {
    // Only the transcription field of the copy changes; gloss, target and code stay as in the
    // first sample. A word outside 1 to lastIndex + 1 is skipped. When one word is chosen twice,
    // the later choice wins because choices are applied in order.
    SampleDocument consensus = first;
    for (const ConsensusChoice& choice : choices)
        if (choice.word >= 1 && choice.word - 1 <= consensus.lastIndex)
            consensus.entries[static_cast<std::size_t>(choice.word - 1)].transcription =
                choice.transcription;
    return consensus;
}

std::string saveConsensusAs(Quenlith& q, const std::string& secondPath,
                            const std::vector<ConsensusChoice>& choices) {
    FileDialogRequest request;
    request.title = "Save the consensus sample as";
    request.filter = kSampleFilter;
    request.initialFolder =
        q.sample.samplePath.empty() ? q.config.ktDataFolder : folderPart(q.sample.samplePath);
    request.fileName = consensusName(q.sample.samplePath);
    const std::string path = q.platform.fileDialogs->saveFile(request);
    if (path.empty()) return {};
    // Neither transcription may be overwritten, including through another spelling of the same
    // path.
    if (sameFile(path, q.sample.samplePath) || sameFile(path, secondPath)) {
        warn(q, Message("The consensus was not saved: %1 is one of the two transcriptions, which "
                        "stay as they are.\rSave the consensus under a new name.")
                    .arg(Path(path)));
        return {};
    }

    SampleDocument consensus = consensusOf(q.sample, choices);
    // The new path is set before conversion, so the file written describes itself under its own
    // name.
    consensus.samplePath = path;
    const SampleFile file = sampleFileFrom(consensus, q.tables.codeTable);
    const std::string bytes = writeSampleFile(file);
    // The read-back check runs only when nothing unstorable was found. Either check returns a
    // 0-based word, shown here counted from 1. When there is a problem, nothing is written.
    auto problem = unstorableInSampleFile(file);
    if (!problem) problem = readBackDifference(file, bytes);
    if (problem) {
        warn(q, Message("The consensus was not saved: the %1 of word %2 cannot be stored: %3.")
                    .arg(Cp1252Text(problem->field))
                    .arg(problem->word + 1)
                    .arg(Cp1252Text(problem->reason)));
        return {};
    }
    std::string reason;
    if (!writeFileAtomically(path, bytes, &reason)) {
        warn(
            q,
            Message("The consensus could not be saved as %1:\r%2").arg(Path(path)).argUtf8(reason));
        return {};
    }
    // A segment file is written only when there are segment lines. If writing it fails, the sample
    // still counts as saved and its path is returned.
    const SegmentFile segments = segmentFileFrom(consensus);
    if (!segments.lines.empty() &&
        !writeFileAtomically(segmentPathFor(path), writeSegmentFile(segments), &reason))
        warn(q, Message("The consensus was saved, but its segments could not be saved as %1:\r%2")
                    .arg(Path(segmentPathFor(path)))
                    .argUtf8(reason));
    return path;
}

} // namespace quenlith
