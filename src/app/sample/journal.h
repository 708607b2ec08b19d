#pragma once

#include "core/file_guard.h"
#include "kt/sample_document.h"

#include <memory>
#include <optional>
#include <string>

class QLockFile;

namespace quenlith {

struct Quenlith;

// What a journal holds: the whole sample as it stands (header, every word with the snapshot
// that tells what is unsaved, segments, its file's path and title) and when it was written.
struct JournalRecord {
    std::string instance;  // the run of the program that wrote it
    std::string writtenAt; // UTC, ISO 8601
    // The sample's file on disk as it was last read or saved, to tell at Save whether
    // another program changed it meanwhile.
    std::optional<FileIdentity> onDisk;
    SampleDocument sample;
};

// The journal's text, and back. Every byte of the fields survives; a journal cut short or
// changed by hand is refused with the reason in `error`.
std::string journalText(const JournalRecord& record);
std::optional<JournalRecord> readJournal(const std::string& text, std::string* error);

// The words a user would count: those with a Gloss that are not marked deleted.
int wordsIn(const SampleDocument& sample);

// The journal file for a sample of this run: one name per path and run, so that neither two
// samples nor two copies of the program ever share one.
std::string journalNameFor(const std::string& samplePath, const std::string& instance);

// What keeps the work of this run safe: the journal, and what the sample's file looked like
// when it was read or saved.
struct Safekeeping {
    std::string folder;   // where journals live; empty: none are kept
    std::string instance; // this run's name in the journals' names
    std::shared_ptr<QLockFile> instanceLock;
    std::string journalPath; // the journal this run last wrote, empty when none
    std::string writtenBody; // what it holds, without the time
    std::string problem;     // why the last write of the journal failed
    bool problemShown = false;
    // The file at `onDiskPath` as last read or saved by this run.
    std::string onDiskPath;
    std::optional<FileIdentity> onDisk;
    // The lock that tells other copies this run edits the sample at `lockedPath`, and a
    // sample opened read-only because another copy edits it.
    std::shared_ptr<QLockFile> sampleLock;
    std::string lockedPath;
    std::string readOnlyPath;
};

// Makes the journal folder and claims this run's name there. False, with the reason, when
// no journal can be kept there.
bool startSafekeeping(Quenlith& q, const std::string& folder, std::string* error = nullptr);

// At start: claims this run's place in the system's recovery folder, clears what interrupted
// writes left in it and in the settings folder, then offers the work left by runs that ended
// without saving it. A folder that cannot be used is reported; the program goes on.
void startSafekeepingAtLoad(Quenlith& q);

// Brings the journal in line with the sample: written (atomically, synced) when the sample
// holds unsaved work that differs from what it holds, removed once nothing is unsaved.
// With `mayAsk` a journal that cannot be written is reported, once until it works again.
void keepJournal(Quenlith& q, bool mayAsk = false);

// Removes this run's journal: the work was saved, or the user said it may go.
void dropJournal(Quenlith& q);

// At start: the journals that runs which have ended left behind are offered one by one, the
// newest first, to restore (the default) or to discard (asked twice). A restored sample is
// put on show unsaved and the others wait for the next start. A journal that cannot be read
// is set aside under another name and named in a message. True when one was restored.
bool offerRecovery(Quenlith& q);

// Remembers the identity of the sample's file as it is now (after Open or Save).
void rememberFileOnDisk(Quenlith& q);
// Whether another program changed (or replaced) the sample's file since this run read or
// saved it; a file removed meanwhile is not: saving loses nothing of it.
bool fileChangedOnDisk(const Quenlith& q);

} // namespace quenlith
