#pragma once

#include <memory>
#include <string>

class QLockFile;

namespace quenlith {

struct Quenlith;

// One sample, one editing copy: a lock file beside the sample (".NAME.lock", with the process
// and host of the copy that edits it) tells the other copies of the program, on this machine
// or on a colleague's over a shared folder.
std::string sampleLockPath(const std::string& samplePath);

enum class ClaimAnswer { Editing, ReadOnly, Refused };
struct SampleClaim {
    ClaimAnswer answer = ClaimAnswer::Editing;
    std::string path;
    std::shared_ptr<QLockFile> lock; // empty when another copy holds it or none can be made
};

// Claims the sample at `path` before it is opened. When another copy that still runs edits it,
// the user chooses: read-only (the default), anyway, or not at all (Refused). A lock whose
// process is gone is taken over without a word; a folder where no lock can be made (read-only
// media) opens the sample as before.
SampleClaim claimSample(Quenlith& q, const std::string& path, bool ask = true);
// Once the sample is on show: the claim replaces the one of the sample before.
void adoptClaim(Quenlith& q, SampleClaim claim);
// The sample left the window (New, a word list).
void releaseSample(Quenlith& q);
// Whether this run must not write the sample at `path` (another copy edits it).
bool openReadOnly(const Quenlith& q, const std::string& path);

} // namespace quenlith
