/*
 * Keeps two running copies of the program from editing one sample by putting a QLockFile beside
 * it. claimSample returns one of four claims: the lock already held for that path, a new lock, no
 * lock with ReadOnly or the user's answer when another copy holds it, or no lock with Editing when
 * no lock can be made. adoptClaim installs the claim in q.safekeeping, releaseSample clears it,
 * and openReadOnly reads readOnlyPath.
 */
#include "app/sample/sample_lock.h"

#include "app/quenlith.h"
#include "core/file_util.h"

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QString>

namespace quenlith {

namespace {

QString qtPath(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

} // namespace

std::string sampleLockPath(const std::string& samplePath) {
    return folderPart(samplePath) + "." + fileNamePart(samplePath) + ".lock";
}

SampleClaim claimSample(Quenlith& q, const std::string& path, bool ask) {
    SampleClaim claim;
    claim.path = path;
    const Safekeeping& k = q.safekeeping;
    // Reopening the sample this run holds reuses its lock instead of making a second one for the
    // same file.
    if (k.sampleLock && k.lockedPath == path) {
        claim.lock = k.sampleLock;
        return claim;
    }
    auto lock = std::make_shared<QLockFile>(qtPath(sampleLockPath(path)));
    // Held for as long as the sample is open: only a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        claim.lock = std::move(lock);
        return claim;
    }
    // Any other failure, such as a folder without write access, gives an unlocked Editing claim.
    if (lock->error() != QLockFile::LockFailedError) return claim;
    qint64 pid = 0;
    QString host, application;
    lock->getLockInfo(&pid, &host, &application);
    if (!ask) {
        claim.answer = ClaimAnswer::ReadOnly;
        return claim;
    }
    const std::string who = "process " + std::to_string(pid) +
                            (host.isEmpty() ? std::string() : " on " + host.toStdString());
    const MessageAnswer answer = showMessage(
        q,
        Message("The sample %1 is already open in another copy of Quenlith (%2).\r\rYes opens "
                "it read-only: your changes are saved under another name.\rNo opens it "
                "anyway.\rCancel leaves it closed.")
            .arg(Path(path))
            .argUtf8(who),
        MessageButtons::YesNoCancel, MessageIcon::Warning);
    // Cancel or any other answer means Refused, and the lock stays empty in every case.
    claim.answer = answer == MessageAnswer::Yes  ? ClaimAnswer::ReadOnly
                   : answer == MessageAnswer::No ? ClaimAnswer::Editing
                                                 : ClaimAnswer::Refused;
    return claim;
}

void adoptClaim(Quenlith& q, SampleClaim claim) {
    Safekeeping& k = q.safekeeping;
    // The same lock, handed back by claimSample's reuse path, must not be unlocked.
    if (k.sampleLock != claim.lock) releaseSample(q);
    k.sampleLock = std::move(claim.lock);
    // lockedPath is set only while a lock is held, so a lockless claim is never reused.
    k.lockedPath = k.sampleLock ? claim.path : std::string();
    k.readOnlyPath = claim.answer == ClaimAnswer::ReadOnly ? claim.path : std::string();
}

void releaseSample(Quenlith& q) {
    Safekeeping& k = q.safekeeping;
    if (k.sampleLock) k.sampleLock->unlock();
    k.sampleLock.reset();
    k.lockedPath.clear();
    k.readOnlyPath.clear();
}

bool openReadOnly(const Quenlith& q, const std::string& path) {
    // An empty path never counts, because readOnlyPath is empty when nothing is read-only.
    return !path.empty() && q.safekeeping.readOnlyPath == path;
}

} // namespace quenlith
