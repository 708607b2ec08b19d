/*
 * Keeps a sample's unsaved work in journal files in a recovery folder, so that work a run did not
 * save can be restored at a later start. Each run claims a random instance name by holding a lock
 * file there. keepJournal writes the whole sample as line-based text, with percent-encoded fields
 * and a SHA-256 check line, and removes it once nothing is unsaved. At start,
 * startSafekeepingAtLoad claims the name first, so offerRecovery can skip this run's own journals
 * and those of runs still alive. keepJournal and offerRecovery do nothing until startSafekeeping
 * has set Safekeeping::folder. The file identity kept here lets Save notice that another program
 * wrote the sample meanwhile.
 */
#include "app/sample/journal.h"

#include "app/quenlith.h"
#include "app/sample/sample_commands.h"
#include "core/cp1252.h"
#include "core/file_util.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace quenlith {

namespace {

// readJournal refuses any text that does not begin with this line followed by a newline.
const char* const kFirstLine = "QUENLITH JOURNAL 1";
// Only names longer than this ending and ending in it count as journals. The ending is 8
// characters long, and instanceOfJournal relies on that length.
const char* const kJournalEnding = ".journal";

// The size is passed explicitly, so bytes after an embedded NUL are kept in both directions.
QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string stringOf(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A field: "=" and the bytes, percent-encoded, so that no byte of a word can break a line.
std::string field(const std::string& value) {
    // The leading "=" keeps an empty value a token of its own: "" becomes "=". Percent-encoding
    // turns spaces and line breaks into %XX, so whitespace splitting in tokens() can never cut a
    // field.
    return "=" + stringOf(bytesOf(value).toPercentEncoding());
}

std::optional<std::string> fieldValue(const std::string& token) {
    if (token.empty() || token.front() != '=') return std::nullopt;
    return stringOf(QByteArray::fromPercentEncoding(bytesOf(token.substr(1))));
}

std::string sha256Hex(const std::string& text) {
    return stringOf(QCryptographicHash::hash(bytesOf(text), QCryptographicHash::Sha256).toHex());
}

// Everything but the run and the time: two journals of the same work have the same body.
std::string bodyOf(const JournalRecord& r) {
    const SampleDocument& s = r.sample;
    std::string out;
    out += "path " + field(s.samplePath) + "\n";
    out += "title " + field(s.sampleTitle) + "\n";
    // identityText may hold spaces. readBody joins its tokens back with single spaces. "none"
    // marks a sample with no remembered file.
    out += "disk " + (r.onDisk ? identityText(*r.onDisk) : std::string("none")) + "\n";
    out += "recording " + field(s.recordingPath) + "\n";
    out += "segmentsChanged " + std::string(s.segmentsChanged ? "1" : "0") + "\n";
    out += "current " + std::to_string(s.currentIndex) + "\n";
    out += "last " + std::to_string(s.lastIndex) + "\n";
    out += "header";
    for (const std::string* line : {&s.flagLine1, &s.flagLine2, &s.dateLine, &s.wordListLine,
                                    &s.formatMarker, &s.codeLine, &s.headerLine7, &s.headerLine8})
        out += " " + field(*line);
    out += "\n";
    // Exactly lastIndex + 1 word lines are written; readBody expects that count and no more.
    for (int i = 0; i <= s.lastIndex; ++i) {
        const WordEntry& e = s.entries[static_cast<std::size_t>(i)];
        out += "word " + field(e.gloss) + " " + field(e.target) + " " + field(e.transcription) +
               " " + field(e.code) + " " + field(e.remark) + " " + field(e.snapshot);
        // A missing segment is written as "- -", so every word line has 8 tokens after "word".
        if (e.segment)
            out += " " + std::to_string(e.segment->startMs) + " " +
                   std::to_string(e.segment->endMs);
        else
            out += " - -";
        out += "\n";
    }
    return out;
}

// Splits on any run of whitespace. An empty line gives an empty vector, which next() treats as a
// missing key.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string token; in >> token;) out.push_back(token);
    return out;
}

std::optional<long long> number(const std::string& text) {
    // At most 18 characters means at most 18 digits, below 10^18, so std::stoll cannot overflow. A
    // lone "-" and any non-digit are refused, while "-5" is returned as -5 for callers to reject.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    return std::stoll(text);
}

// Always false, so callers can write `return failWith(...)`.
bool failWith(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

// Reads the lines after the run and the time into `r`.
bool readBody(const std::vector<std::string>& lines, std::size_t at, JournalRecord& r,
              std::string* error) {
    SampleDocument& s = r.sample;
    // Reads the line at `at` only when its first token is `key`, and only then advances `at`. Keys
    // must therefore appear in exactly the order bodyOf writes them.
    auto next = [&](const std::string& key) -> std::optional<std::vector<std::string>> {
        if (at >= lines.size()) return std::nullopt;
        auto t = tokens(lines[at]);
        if (t.empty() || t[0] != key) return std::nullopt;
        ++at;
        t.erase(t.begin());
        return t;
    };
    auto single = [&](const std::string& key) -> std::optional<std::string> {
        auto t = next(key);
        if (!t || t->size() != 1) return std::nullopt;
        return t->front();
    };
    auto text = [&](const std::string& key, std::string& into) {
        const auto token = single(key);
        if (!token) return false;
        const auto value = fieldValue(*token);
        if (!value) return false;
        into = *value;
        return true;
    };

    if (!text("path", s.samplePath) || !text("title", s.sampleTitle))
        return failWith(error, "the sample's name is missing");
    const auto disk = next("disk");
    if (!disk) return failWith(error, "the file's identity is missing");
    // Any other token list is an identity, rejoined with single spaces for identityFromText.
    if (!(disk->size() == 1 && disk->front() == "none")) {
        std::string joined;
        for (const std::string& part : *disk) joined += (joined.empty() ? "" : " ") + part;
        r.onDisk = identityFromText(joined);
        if (!r.onDisk) return failWith(error, "the file's identity is not readable");
    }
    if (!text("recording", s.recordingPath)) return failWith(error, "the recording is missing");
    const auto changed = single("segmentsChanged");
    const auto current = single("current");
    const auto last = single("last");
    // -1 stands for a number that is missing or not readable.
    const long long currentNumber = current ? number(*current).value_or(-1) : -1;
    const long long lastNumber = last ? number(*last).value_or(-1) : -1;
    // Requires 0 <= current <= last <= kLastSlot, so every later index into entries stays within
    // kLastSlot. A missing or unreadable number is -1 and fails here.
    if (!changed || lastNumber < 0 || lastNumber > kLastSlot || currentNumber < 0 ||
        currentNumber > lastNumber)
        return failWith(error, "the number of words is not readable");
    // Any value other than "1" reads as false.
    s.segmentsChanged = *changed == "1";
    s.currentIndex = static_cast<int>(currentNumber);
    s.lastIndex = static_cast<int>(lastNumber);

    const auto header = next("header");
    if (!header || header->size() != 8) return failWith(error, "the header lines are missing");
    std::string* headerLines[] = {&s.flagLine1, &s.flagLine2, &s.dateLine, &s.wordListLine,
                                  &s.formatMarker, &s.codeLine, &s.headerLine7, &s.headerLine8};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto value = fieldValue((*header)[i]);
        if (!value) return failWith(error, "the header lines are not readable");
        *headerLines[i] = *value;
    }
    for (int i = 0; i <= s.lastIndex; ++i) {
        // Numbered from 1 for the message: the first word line is "word 1".
        const std::string which = "word " + std::to_string(i + 1);
        const auto word = next("word");
        if (!word || word->size() != 8) return failWith(error, which + " is missing");
        WordEntry& e = s.entries[static_cast<std::size_t>(i)];
        std::string* fields[] = {&e.gloss, &e.target, &e.transcription, &e.code, &e.remark,
                                 &e.snapshot};
        for (std::size_t f = 0; f < 6; ++f) {
            const auto value = fieldValue((*word)[f]);
            if (!value) return failWith(error, which + " is not readable");
            *fields[f] = *value;
        }
        // "- -" means no segment. Otherwise both values must be numbers with 0 <= start < end, so
        // "100 -" or "200 100" is refused.
        if ((*word)[6] != "-" || (*word)[7] != "-") {
            const auto start = number((*word)[6]);
            const auto end = number((*word)[7]);
            if (!start || !end || *start < 0 || *end <= *start)
                return failWith(error, which + " has a segment that is not readable");
            e.segment = Segment{*start, *end};
        }
    }
    // Lines left after the announced words make the whole journal unreadable.
    if (at != lines.size()) return failWith(error, "it holds more than the words it announces");
    return true;
}

QString qtPath(const std::string& path) {
    // Converts the file name bytes with Qt's local encoding into a QString.
    return QFile::decodeName(bytesOf(path));
}

std::string instanceLockPath(const std::string& folder, const std::string& instance) {
    return joinPath(folder, "instance-" + instance + ".lock");
}

// The run that wrote a journal, from the journal's name.
std::string instanceOfJournal(const std::string& name) {
    // The position of the '.' that starts ".journal". The last dash before it separates the
    // instance. For "untitled-1a2b.journal" this gives "1a2b"; a name with no dash gives "".
    const std::size_t end = name.size() - std::string(kJournalEnding).size();
    const std::size_t dash = name.rfind('-', end);
    return dash == std::string::npos ? std::string() : name.substr(dash + 1, end - dash - 1);
}

// Whether the run named `instance` has ended: nobody holds its lock (a lock whose process
// is gone counts as nobody's).
bool runHasEnded(const std::string& folder, const std::string& instance) {
    QLockFile lock(qtPath(instanceLockPath(folder, instance)));
    // A stale time of zero leaves age out of it, so only a lock whose process is gone can be
    // taken. tryLock(0) never waits.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return false;
    // The lock was only a probe, so it is released at once.
    lock.unlock();
    return true;
}

void removeFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload never throws, and a file that is already gone is ignored.
    std::filesystem::remove(path, ec);
}

JournalRecord recordOf(const Quenlith& q) {
    JournalRecord r;
    r.instance = q.safekeeping.instance;
    r.sample = q.sample;
    // The remembered identity belongs to onDiskPath. It goes into the record only while that is
    // still the sample's own, non-empty path.
    if (!q.sample.samplePath.empty() && q.safekeeping.onDiskPath == q.sample.samplePath)
        r.onDisk = q.safekeeping.onDisk;
    return r;
}

std::string localTimeOf(const std::string& iso) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(iso), Qt::ISODate);
    // Text that is not ISO date-time is shown as it stands.
    if (!at.isValid()) return iso;
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

Message sampleNamed(const SampleDocument& s) {
    if (s.samplePath.empty()) return Message("an untitled sample");
    Message named("the sample %1");
    named.arg(Path(s.samplePath));
    return named;
}

struct FoundJournal {
    std::string path;
    JournalRecord record;
};

// The journals left by runs that have ended, newest first; those that cannot be read are set
// aside and reported.
std::vector<FoundJournal> leftJournals(Quenlith& q) {
    namespace fs = std::filesystem;
    const Safekeeping& k = q.safekeeping;
    std::vector<FoundJournal> found;
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(k.folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > std::string(kJournalEnding).size() &&
            name.ends_with(kJournalEnding) && it->is_regular_file(ec))
            names.push_back(name);
    }
    // Sorting the names first gives journals with equal times a fixed order after the stable sort
    // below.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string instance = instanceOfJournal(name);
        // This run's own journal is never offered. A journal with no readable instance is not
        // probed and counts as left by an ended run.
        if (instance == k.instance) continue;
        if (!instance.empty() && !runHasEnded(k.folder, instance)) continue;
        const std::string path = joinPath(k.folder, name);
        std::string reason;
        std::optional<JournalRecord> record;
        // readJournal overwrites the reason from readWholeFile. On a read failure the reason comes
        // from readWholeFile.
        if (const auto text = readWholeFile(path, &reason)) record = readJournal(*text, &reason);
        if (!record) {
            // The new name no longer ends in ".journal", so the next start does not report it
            // again. If the rename fails, the file stays and is reported again then.
            const std::string aside = path + ".unreadable";
            Message where("It was kept as %1.");
            where.arg(Path(aside));
            if (::rename(path.c_str(), aside.c_str()) != 0)
                where = Message("It was left where it is.");
            showMessage(q,
                        Message("The recovery file %1 could not be read:\r%2\r%3")
                            .arg(Path(path))
                            .argUtf8(reason)
                            .arg(where),
                        MessageButtons::Ok, MessageIcon::Warning);
            continue;
        }
        found.push_back({path, std::move(*record)});
    }
    // writtenAt is UTC ISO text with milliseconds, so comparing the strings orders by time. The
    // greater string comes first.
    std::stable_sort(found.begin(), found.end(), [](const FoundJournal& a, const FoundJournal& b) {
        return a.record.writtenAt > b.record.writtenAt;
    });
    return found;
}

} // namespace

std::string journalText(const JournalRecord& record) {
    std::string text = std::string(kFirstLine) + "\n";
    text += "instance " + record.instance + "\n";
    text += "written " + record.writtenAt + "\n";
    text += bodyOf(record);
    // The hash covers every byte before the check line, including each line's newline.
    text += "check " + sha256Hex(text) + "\n";
    return text;
}

std::optional<JournalRecord> readJournal(const std::string& text, std::string* error) {
    auto refuse = [error](const std::string& reason) -> std::optional<JournalRecord> {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (!text.starts_with(std::string(kFirstLine) + "\n"))
        return refuse("it is not a recovery file of this program");
    // The last line checks every byte before it: a journal cut short or altered is refused.
    const std::size_t checkAt = text.rfind("\ncheck ");
    if (checkAt == std::string::npos || text.back() != '\n')
        return refuse("it is incomplete (cut short)");
    // The body keeps its final newline, the same bytes journalText hashed.
    const std::string body = text.substr(0, checkAt + 1);
    // Starts after the 7 characters of "\ncheck " and leaves out the final newline. For
    // "...\ncheck ab\n", checkAt + 7 points at "a" and the length is 2.
    const std::string check = text.substr(checkAt + 7, text.size() - checkAt - 8);
    if (check != sha256Hex(body)) return refuse("it is damaged (its check sum does not match)");

    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = body.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(body.substr(start, end - start));
    JournalRecord r;
    const auto instance = lines.size() > 1 ? tokens(lines[1]) : std::vector<std::string>{};
    const auto written = lines.size() > 2 ? tokens(lines[2]) : std::vector<std::string>{};
    if (instance.size() != 2 || instance[0] != "instance" || written.size() != 2 ||
        written[0] != "written")
        return refuse("its first lines are not readable");
    r.instance = instance[1];
    r.writtenAt = written[1];
    std::string reason;
    if (!readBody(lines, 3, r, &reason)) return refuse(reason);
    return r;
}

int wordsIn(const SampleDocument& sample) {
    int count = 0;
    // Bounded by kMaxEntries as well, so a lastIndex beyond the array is never read.
    for (int i = 0; i <= sample.lastIndex && i < kMaxEntries; ++i) {
        const std::string& gloss = sample.entries[static_cast<std::size_t>(i)].gloss;
        count += !gloss.empty() && !isMarkedDeleted(gloss);
    }
    return count;
}

std::string journalNameFor(const std::string& samplePath, const std::string& instance) {
    if (samplePath.empty()) return "untitled-" + instance + kJournalEnding;
    // The first 32 hex characters of the path's SHA-256 stand for the path, so a name holds no raw
    // path. An untitled sample has no path and a prefix of its own.
    return "sample-" + sha256Hex(samplePath).substr(0, 32) + "-" + instance + kJournalEnding;
}

bool startSafekeeping(Quenlith& q, const std::string& folder, std::string* error) {
    Safekeeping& k = q.safekeeping;
    // Cleared first: on any failure the folder stays empty, and keepJournal and offerRecovery then
    // do nothing.
    k.folder.clear();
    if (!QDir().mkpath(qtPath(folder))) return failWith(error, "the folder could not be made");
    // Only the user may read what the journals hold.
    QFile::setPermissions(qtPath(folder),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Each attempt takes a fresh random 64-bit name in hex. LockFailedError means another process
    // holds that name, so another is tried. Any other error means the folder cannot take a lock
    // file, and trying again would not help.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::string instance =
            QString::number(QRandomGenerator::system()->generate64(), 16).toStdString();
        auto lock = std::make_shared<QLockFile>(qtPath(instanceLockPath(folder, instance)));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            k.folder = folder;
            k.instance = instance;
            // The lock lives in Safekeeping and stays held while instanceLock keeps it. Holding it
            // is what tells other runs' runHasEnded that this run is alive.
            k.instanceLock = std::move(lock);
            return true;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return failWith(error, "no file can be made there");
    }
    return failWith(error, "no name of its own could be claimed there");
}

void startSafekeepingAtLoad(Quenlith& q) {
    const std::string folder = q.platform.os->recoveryFolder();
    // An empty folder means no recovery folder is used, and Safekeeping::folder stays empty.
    if (folder.empty()) return;
    std::string reason;
    if (!startSafekeeping(q, folder, &reason)) {
        showMessage(q,
                    Message("Your unsaved work cannot be kept for recovery in %1:\r%2\rSave your "
                            "work often until this is mended.")
                        .arg(Path(folder))
                        .argUtf8(reason),
                    MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // Leftovers are cleared only after the claim succeeded. The offer comes last, once this run's
    // instance is known and can be skipped.
    removeLeftoverTemporariesIn(folder);
    const std::string settingsFolder = folderPart(q.platform.os->settingsFilePath());
    if (!settingsFolder.empty()) removeLeftoverTemporariesIn(settingsFolder);
    offerRecovery(q);
}

void keepJournal(Quenlith& q, bool mayAsk) {
    Safekeeping& k = q.safekeeping;
    if (k.folder.empty()) return;
    const std::string path = joinPath(k.folder, journalNameFor(q.sample.samplePath, k.instance));
    // The sample went under another name (Save As, Open, New): its old journal is done with.
    if (!k.journalPath.empty() && k.journalPath != path) dropJournal(q);
    q.sample.checkForChanges();
    // Nothing is unsaved, so no journal should exist. This also removes one left by earlier
    // unsaved work.
    if (q.sample.change == 0) {
        dropJournal(q);
        return;
    }
    JournalRecord record = recordOf(q);
    const std::string body = bodyOf(record);
    // The body leaves out the time. When the same journal already holds this body, nothing is
    // written and its time stays that of the last real change.
    if (k.journalPath == path && body == k.writtenBody) return;
    record.writtenAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    std::string reason;
    if (writeFileAtomically(path, journalText(record), &reason)) {
        k.journalPath = path;
        k.writtenBody = body;
        k.problem.clear();
        // A success resets problemShown, so a later failure is reported once again.
        k.problemShown = false;
        return;
    }
    // Without mayAsk a failure is only recorded in problem. The message waits for a call that may
    // ask.
    k.problem = reason;
    if (mayAsk && !k.problemShown) {
        k.problemShown = true;
        showMessage(q,
                    Message("Your unsaved work cannot be kept for recovery in %1:\r%2\rSave your "
                            "work often until this is mended.")
                        .arg(Path(path))
                        .argUtf8(reason),
                    MessageButtons::Ok, MessageIcon::Warning);
    }
}

void dropJournal(Quenlith& q) {
    Safekeeping& k = q.safekeeping;
    // Removal errors are ignored. Clearing writtenBody makes the next keepJournal write in full.
    if (!k.journalPath.empty()) removeFile(k.journalPath);
    k.journalPath.clear();
    k.writtenBody.clear();
}

bool offerRecovery(Quenlith& q) {
    if (q.safekeeping.folder.empty()) return false;
    for (FoundJournal& found : leftJournals(q)) {
        const SampleDocument& s = found.record.sample;
        const int words = wordsIn(s);
        const Message what = sampleNamed(s);
        Message question(words == 1 ? "Quenlith ended without saving your work on %1.\r%2 word, "
                                      "last changed %3.\r\rRestore this work? (No discards it.)"
                                    : "Quenlith ended without saving your work on %1.\r%2 words, "
                                      "last changed %3.\r\rRestore this work? (No discards it.)");
        question.arg(what).arg(words).argUtf8(localTimeOf(found.record.writtenAt));
        // Each journal is asked about until it is restored or its discard is confirmed. A No to
        // "Discard ... for good?" asks the first question again.
        for (;;) {
            const MessageAnswer answer =
                showMessage(q, question, MessageButtons::YesNo, MessageIcon::Question,
                            Message("Quenlith - Recovery"));
            if (answer == MessageAnswer::Yes) {
                // Restoring ends the offers. The journals not yet asked about stay on disk and are
                // found again at the next start.
                putSampleOnShow(q, found.record.sample);
                q.safekeeping.onDiskPath = s.samplePath;
                // The identity recorded in the journal stands for the file as this run last saw
                // it, so Save can still tell whether another program wrote it meanwhile.
                q.safekeeping.onDisk = found.record.onDisk;
                keepJournal(q, true);
                // The old journal goes only once this run's journal holds the work.
                if (!q.safekeeping.journalPath.empty()) removeFile(found.path);
                return true;
            }
            const MessageAnswer sure = showMessage(
                q, Message("Discard the unsaved work on %1 for good?").arg(what),
                MessageButtons::YesNo, MessageIcon::Warning, Message("Quenlith - Recovery"));
            if (sure == MessageAnswer::Yes) {
                removeFile(found.path);
                break;
            }
        }
    }
    return false;
}

void rememberFileOnDisk(Quenlith& q) {
    q.safekeeping.onDiskPath = q.sample.samplePath;
    q.safekeeping.onDisk = q.sample.samplePath.empty() ? std::nullopt
                                                       : fileIdentity(q.sample.samplePath);
}

bool fileChangedOnDisk(const Quenlith& q) {
    const Safekeeping& k = q.safekeeping;
    // With no remembered identity, or one taken for another path, there is nothing to compare, so
    // the answer is false.
    if (q.sample.samplePath.empty() || k.onDiskPath != q.sample.samplePath || !k.onDisk)
        return false;
    // A file removed meanwhile holds nothing that a save could overwrite.
    const auto now = fileIdentity(q.sample.samplePath);
    return now && *now != *k.onDisk;
}

} // namespace quenlith
