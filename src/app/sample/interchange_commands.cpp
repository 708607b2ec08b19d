/*
 * Runs two sample commands: exporting the sample's words to a CSV table or an interchange file,
 * and importing word segments from the first tier of a Praat TextGrid. Export takes the kind of
 * file from the chosen name's extension, builds the CSV bytes itself or asks exportInterchange for
 * the other kinds, writes the file atomically and then reports what was left out. Import reads and
 * parses the TextGrid, pairs its intervals with the words and drops any pair that ends past a
 * known recording length. It then applies the rest, marking the sample changed only where a
 * segment really differs. Both commands call storeShownEntry first and move the system's current
 * folder to the chosen file's folder.
 */
#include "app/sample/interchange_commands.h"

#include "app/audio/recording.h"
#include "app/audio/segments.h"
#include "app/dictionary/load_dictionary.h"
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "kt/interchange.h"
#include "kt/sample_export.h"
#include "kt/sample_file.h"
#include "kt/textgrid.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace quenlith {

namespace {

// The save dialog's file types, in the order it offers them; the extension of the name chosen
// says which is written.
const char* const kExportFilter = "CSV Files (*.csv)|*.csv|Praat TextGrid (*.TextGrid)|*.TextGrid|"
                                  "ELAN Annotation (*.eaf)|*.eaf|CHAT Transcript (*.cha)|*.cha";
// Import offers TextGrid files only, since readTextGrid is the one parser it uses.
const char* const kTextGridFilter = "Praat TextGrid (*.TextGrid)|*.TextGrid";
// A message lists this many lines of a longer list, then says how many more there are.
constexpr std::size_t kListedLines = 12;

// The kinds of file exportCommand can write, chosen by formatOf from the extension.
enum class ExportFormat { Csv, TextGrid, Eaf, Chat };

void warn(Quenlith& q, const Message& text) {
    showMessage(q, text, MessageButtons::Ok, MessageIcon::Warning);
}

// Only ASCII letters are lowered, so bytes of other encodings pass through unchanged; the
// extension comparisons need no more.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Matches the lowered name's ending, so "Talk.TextGrid" and "talk.textgrid" both give TextGrid.
// The name must be longer than the ending, so a file called just ".csv" gives no format, as does
// any other extension.
std::optional<ExportFormat> formatOf(const std::string& path) {
    const std::string name = lowerAscii(fileNamePart(path));
    const auto endsWith = [&](std::string_view ending) {
        return name.size() > ending.size() &&
               name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
    };
    if (endsWith(".csv")) return ExportFormat::Csv;
    if (endsWith(".textgrid")) return ExportFormat::TextGrid;
    if (endsWith(".eaf")) return ExportFormat::Eaf;
    if (endsWith(".cha")) return ExportFormat::Chat;
    return std::nullopt;
}

// Lines for a message (UTF-8), each on its own line, a long list cut short.
std::string listed(const std::vector<std::string>& lines) {
    // With 15 lines, the first 12 are listed, each after a CR, then "... and 3 more"; an empty
    // list gives an empty string, which callers append as it is.
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < kListedLines; ++i)
        out += "\r" + lines[i];
    if (lines.size() > kListedLines)
        out += "\r... and " + std::to_string(lines.size() - kListedLines) + " more";
    return out;
}

// A label from a TextGrid in a message: control characters show as '?'.
std::string printable(std::string text) {
    // Bytes 0x00 to 0x1F and 0x7F become '?', so a label cannot split the message's CR-separated
    // lines; bytes above 0x7F are kept, leaving UTF-8 intact.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

std::string stemOf(const std::string& path) {
    const std::string name = fileNamePart(path);
    const std::size_t dot = name.rfind('.');
    // A leading dot belongs to the name: ".hidden" stays ".hidden", "talk.smp" gives "talk", and
    // "a.b.c" gives "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool anyWord(const SampleDocument& s) {
    // Only slots up to lastIndex, and never past kLastSlot, are looked at; an empty gloss or one
    // marked deleted is not a word.
    for (int i = 0; i <= std::min(s.lastIndex, kLastSlot); ++i) {
        const WordEntry& word = s.entries[static_cast<std::size_t>(i)];
        if (!word.gloss.empty() && !isMarkedDeleted(word.gloss)) return true;
    }
    return false;
}

// The recording the sample's segments belong to: its own, or the one open.
std::string segmentsRecording(const Quenlith& q) {
    // The sample's stored recording wins; the one open is used only when the sample names none.
    return !q.sample.recordingPath.empty() ? q.sample.recordingPath : q.audio.recordingOpen;
}

// The length of the segments' recording when it is open and decoded; 0 otherwise.
long long knownLength(const Quenlith& q) {
    // The envelope's length counts only when the open recording is the segments' recording;
    // another open file, or no envelope, gives 0, which both callers take as unknown.
    if (q.audio.envelope && q.audio.recordingOpen == segmentsRecording(q))
        return q.audio.envelope->lengthMs();
    return 0;
}

std::string secondsText(long long ms) {
    // Pads the milliseconds to three digits: 5 ms gives "0.005", and 61234 ms gives "61.234".
    std::string fraction = std::to_string(ms % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(ms / 1000) + "." + fraction;
}

} // namespace

// The local time, fixed to its current offset from UTC so that the ISO text carries that offset,
// such as +01:00.
std::string currentDateTime() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toStdString();
}

void exportCommand(Quenlith& q) {
    storeShownEntry(q);
    SampleDocument& s = q.sample;
    // With no live word the command stops before any dialog opens.
    if (!anyWord(s)) {
        showMessage(q, Message("The sample has no words yet, so there is nothing to export."));
        return;
    }
    FileDialogRequest request;
    request.title = "Export the sample";
    request.filter = kExportFilter;
    request.initialFolder = s.samplePath.empty() ? q.config.ktDataFolder : folderPart(s.samplePath);
    // Without an extension: the dialog gives the name the one of the type chosen.
    request.fileName = s.samplePath.empty() ? std::string("sample") : stemOf(s.samplePath);
    const std::string path = q.platform.fileDialogs->saveFile(request);
    if (path.empty()) return;
    // The current folder follows the chosen file even when its extension is then refused.
    q.platform.os->setCurrentFolder(folderPart(path));
    const auto format = formatOf(path);
    // An extension outside the four kinds stops the export with nothing written.
    if (!format) {
        warn(q, Message("The sample was not exported: the name %1 does not say which kind of file "
                        "to write.\rEnd it in .csv (a table), .TextGrid (Praat), .eaf (ELAN) or "
                        ".cha (CHAT).")
                    .arg(Path(fileNamePart(path))));
        return;
    }

    std::string bytes;
    std::vector<std::string> notes;
    // CSV starts with the UTF-8 byte order mark, which spreadsheet programs use to read the text
    // as UTF-8.
    if (*format == ExportFormat::Csv) {
        // The words Save writes, as quenlith-cli export writes them.
        bytes = "\xEF\xBB\xBF" + exportSample(sampleFileFrom(s, q.tables.codeTable),
                                              q.tables.codeTable, TableFormat::Csv);
    } else {
        // A copy is exported, so giving it the segments' recording leaves the sample itself
        // untouched.
        SampleDocument document = s;
        document.recordingPath = segmentsRecording(q);
        InterchangeRequest wanted;
        wanted.format = *format == ExportFormat::TextGrid ? InterchangeFormat::TextGrid
                        : *format == ExportFormat::Eaf    ? InterchangeFormat::Eaf
                                                          : InterchangeFormat::Chat;
        // 0 when no open, decoded recording gives the length.
        wanted.lengthMs = knownLength(q);
        wanted.documentPath = path;
        wanted.spanish = spanishActive(q.config);
        wanted.dateTime = currentDateTime();
        InterchangeExport exported = exportInterchange(document, wanted);
        // A refusal writes nothing; the hint to set segments is left out for CHAT.
        if (!exported.refusal.empty()) {
            Message text(wanted.format != InterchangeFormat::Chat
                             ? "The sample was not exported as %1:\r%2.%3\rSet the words' segments "
                               "first (F9, or Actions, Propose segments from pauses)."
                             : "The sample was not exported as %1:\r%2.%3");
            warn(q, text.arg(Path(path)).argUtf8(exported.refusal).argUtf8(listed(exported.notes)));
            return;
        }
        // The notes are kept for the message shown after a successful write.
        bytes = std::move(exported.bytes);
        notes = std::move(exported.notes);
    }

    std::string reason;
    // On failure the reason from writeFileAtomically is shown, and no notes are reported.
    if (!writeFileAtomically(path, bytes, &reason)) {
        warn(
            q,
            Message("The sample could not be exported as %1:\r%2").arg(Path(path)).argUtf8(reason));
        return;
    }
    // Success shows on the status line; anything left out then gets its own message box.
    q.form.status = Message("Exported %1").arg(Path(fileNamePart(path))).toUtf8();
    if (!notes.empty())
        showMessage(q, Message("The sample was exported as %1, without some of it:%2")
                           .arg(Path(path))
                           .argUtf8(listed(notes)));
}

void importSegmentsCommand(Quenlith& q) {
    storeShownEntry(q);
    SampleDocument& s = q.sample;
    const std::string recording = segmentsRecording(q);
    // TextGrid times are read as times in a recording, so one must be known: the sample's own, or
    // the one open.
    if (recording.empty()) {
        showMessage(q, Message("Open the recording first (File, Open Audio File): the segments of "
                               "a TextGrid are times in it."));
        return;
    }
    FileDialogRequest request;
    request.title = "Import segments from a TextGrid";
    request.filter = kTextGridFilter;
    request.initialFolder = s.samplePath.empty() ? folderPart(recording) : folderPart(s.samplePath);
    const std::string path = q.platform.fileDialogs->openFile(request);
    if (path.empty()) return;
    q.platform.os->setCurrentFolder(folderPart(path));

    std::string reason;
    // Read with a cap of kMaxTextGridFileBytes; when no bytes come back, the reason is shown and
    // nothing changes.
    const auto bytes = readWholeFile(path, &reason, kMaxTextGridFileBytes);
    if (!bytes) {
        warn(q,
             Message("The TextGrid %1 could not be opened:\r%2").arg(Path(path)).argUtf8(reason));
        return;
    }
    const auto grid = readTextGrid(*bytes);
    if (!grid) {
        std::string where = grid.error().line > 0
                                ? "line " + std::to_string(grid.error().line) + ": "
                                : std::string();
        warn(q, Message("The TextGrid %1 could not be read:\r%2%3\rNo segment was changed.")
                    .arg(Path(path))
                    .argUtf8(where)
                    .argUtf8(grid.error().message));
        return;
    }
    if (grid->tiers.empty()) {
        warn(q, Message("The TextGrid %1 has no interval tier.\rNo segment was changed.")
                    .arg(Path(path)));
        return;
    }
    // Only the first tier is paired; any further tiers are ignored.
    const TextGridTier& tier = grid->tiers.front();
    TextGridPairing pairing = pairTierWithWords(s, tier);
    // A segment cannot lie past the end of its recording.
    if (const long long length = knownLength(q); length > 0) {
        std::vector<std::pair<int, Segment>> inside;
        for (const auto& [index, span] : pairing.paired) {
            if (span.endMs <= length)
                inside.emplace_back(index, span);
            else
                pairing.unmatched.push_back(
                    {span.startMs, span.endMs,
                     utf8From1252(s.entries[static_cast<std::size_t>(index)].gloss)});
        }
        pairing.paired = std::move(inside);
    }
    std::vector<std::string> unmatched;
    for (const TextGridInterval& interval : pairing.unmatched)
        unmatched.push_back("\"" + printable(interval.text) + "\" at " +
                            secondsText(interval.startMs) + "-" + secondsText(interval.endMs) +
                            " s");
    const std::string tierName = "\"" + printable(tier.name) + "\"";
    // When nothing pairs, the sample stays as it was and the labelled intervals are listed.
    if (pairing.paired.empty()) {
        warn(q, Message("No interval of the tier %1 in %2 pairs with a word of the sample (in "
                        "order, by Gloss), or lies within the recording.\rNo segment was "
                        "changed.%3")
                    .argUtf8(tierName)
                    .arg(Path(path))
                    .argUtf8(unmatched.empty() ? std::string()
                                               : "\rIts labelled intervals:" + listed(unmatched)));
        return;
    }

    // Segments are copied before applying, so the comparison afterwards can tell a real change
    // from the same values read back.
    std::vector<std::optional<Segment>> before;
    for (const WordEntry& word : s.entries)
        before.push_back(word.segment);
    const std::vector<ClearedSegment> cleared = applyPairing(s, pairing);
    // Segments the sample had already (a TextGrid read back unchanged) are no change to save.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != s.entries[i].segment) s.segmentsChanged = true;
    // Taking on the recording also counts as a change, so the sample names the file whose times it
    // now holds.
    if (s.recordingPath != recording) {
        s.recordingPath = recording;
        s.segmentsChanged = true;
    }
    followSegment(q);

    // Singular and plural forms: 1 gives "1 word has its segment", 3 gives "3 words have their
    // segments".
    std::string report =
        std::to_string(pairing.paired.size()) +
        (pairing.paired.size() == 1 ? " word has its segment" : " words have their segments") +
        " from the tier " + tierName + " of " + Path(fileNamePart(path)).displayUtf8() + ".";
    if (!unmatched.empty())
        report += "\rThese intervals pair with no word and were left out:" + listed(unmatched);
    if (!cleared.empty()) {
        std::vector<std::string> words;
        for (const ClearedSegment& c : cleared)
            words.push_back(std::to_string(c.index + 1) + " " +
                            utf8From1252(s.entries[static_cast<std::size_t>(c.index)].gloss) +
                            " (it overlapped " + std::to_string(c.overlapped + 1) + ")");
        report +=
            "\rThese words' segments overlapped the new ones and were cleared:" + listed(words);
    }
    report += "\rSave the sample to keep them.";
    // The report is UTF-8: the tier's labels are, and the rest was converted as it was added.
    showMessage(q, Message("%1").argUtf8(report), MessageButtons::Ok,
                unmatched.empty() && cleared.empty() ? MessageIcon::None : MessageIcon::Warning);
}

} // namespace quenlith
