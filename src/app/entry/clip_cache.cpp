/*
 * Answers whether a word's clip file exists beside the sample, asking the probe at most once per
 * gloss; hasClip remembers the sample path and recording it last saw and drops every answer when
 * either differs.
 */
#include "app/entry/clip_cache.h"

#include "app/entry/entry_display.h"
#include "core/file_util.h"

#include <utility>

namespace quenlith {

namespace {

bool readableFile(const std::string& path) {
    return fileReadable(path);
}

} // namespace

ClipCache::ClipCache() : probe_(readableFile) {}

ClipCache::ClipCache(Probe probe) : probe_(std::move(probe)) {}

bool ClipCache::hasClip(const std::string& samplePath, const std::string& recording,
                        const std::string& gloss) {
    if (samplePath != samplePath_ || recording != recording_) {
        forget();
        samplePath_ = samplePath;
        recording_ = recording;
    }
    if (const auto known = known_.find(gloss); known != known_.end()) return known->second;
    const std::string path = clipPath(samplePath, gloss);
    // An empty path, from a sample path shorter than four characters or a gloss holding a slash,
    // is cached as no clip without asking the probe.
    const bool found = !path.empty() && probe_(path);
    known_.emplace(gloss, found);
    return found;
}

void ClipCache::forget() {
    known_.clear();
}

} // namespace quenlith
