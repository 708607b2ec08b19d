#pragma once

#include <functional>
#include <map>
#include <string>

namespace quenlith {

// Which words have their recorded clip beside the sample. The file system is asked once per
// gloss, and asked again only after the program wrote or removed clips (`forget`) or when the
// sample's folder or the recording changes, so that typing in the form checks no file.
class ClipCache {
  public:
    // Whether a clip file can be played; by default a readable file on disk.
    using Probe = std::function<bool(const std::string& clipPath)>;

    ClipCache();
    explicit ClipCache(Probe probe);

    // Whether the word of this gloss has a clip beside the sample at `samplePath`, while
    // `recording` is the recording open.
    bool hasClip(const std::string& samplePath, const std::string& recording,
                 const std::string& gloss);
    // Clips were written or removed: every word is asked again.
    void forget();

  private:
    Probe probe_;
    std::string samplePath_;
    std::string recording_;
    std::map<std::string, bool> known_; // by gloss
};

} // namespace quenlith
