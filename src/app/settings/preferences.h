#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

struct Quenlith;

// The program's own preferences, which KT's files and quenlith.set have no place for. They
// live in their own file beside quenlith.set, as UTF-8 "key=value" lines.
struct Preferences {
    int zoomPercent = 100;
    // Samples and word lists opened or saved, the newest first.
    std::vector<std::string> recentFiles;
    std::optional<std::pair<int, int>> windowPlace;
    // The codes whose words the analysis leaves out (Unintelligible, Gloss uncertain, Not
    // attempted, Excluded from analysis of the shipped code list); empty leaves none out.
    std::string analysisLeaveOutCodes = "UGNX";
    // Screen readers are given Target and Transcription symbol by symbol, by name.
    bool readSymbolNames = false;
    bool operator==(const Preferences&) const = default;
};

inline constexpr int kMinZoom = 100;
inline constexpr int kMaxZoom = 250;
inline constexpr int kZoomStep = 25;
inline constexpr std::size_t kMaxRecentFiles = 8;

// Unknown keys and values that are no number are passed over: a damaged file costs the
// preferences, never the start.
Preferences readPreferences(std::string_view bytes);
std::string writePreferences(const Preferences& preferences);
// The preferences file beside the settings file.
std::string preferencesPath(const std::string& settingsFile);

// The next zoom step up (+1) or down (-1), or actual size (0), within 100% to 250%.
int zoomStep(int percent, int direction);
// Puts `path` first, once, keeping at most the last eight.
void noteRecentFile(Preferences& preferences, const std::string& path);

// View > Zoom In (+1), Zoom Out (-1) and Actual Size (0); the scale is remembered at once.
void zoomCommand(Quenlith& q, int direction);

// Reads the file beside q.config.settingsFile into q.preferences (defaults when there is none).
void loadPreferences(Quenlith& q);
// Writes q.preferences at once; a failure is reported with the file and the reason.
bool savePreferences(Quenlith& q);

} // namespace quenlith
