/*
 * Reads and writes the program's own preferences as "key=value" lines, and carries out the
 * commands that change them. readPreferences turns file text into a Preferences value, dropping or
 * clamping what it cannot use, and writePreferences turns one back into lines. loadPreferences and
 * savePreferences connect the two to the file beside q.config.settingsFile. zoomCommand saves as
 * soon as the zoom changes, while noteRecentFile only edits the list in memory. Through
 * q.preferencesUnwritable, savePreferences reports a failed write only the first time.
 */
#include "app/settings/preferences.h"

#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace quenlith {

namespace {

// Accepts the whole text as a decimal int or nothing: "12 ", "", "+5" and values beyond int's
// range all give nothing, while "-5" is accepted.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

Preferences readPreferences(std::string_view bytes) {
    Preferences preferences;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // When the last line has no line break, end equals size, so start passes size and the loop
        // ends.
        start = end + 1;
        // Lines ending in CR LF are read like lines ending in LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        // Only the first '=' splits a line, so a value may itself contain '='.
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == "zoom") {
            // A number outside the range is clamped: "zoom=300" gives 250. A non-number such as
            // "zoom=big" leaves the default of 100.
            if (const auto percent = number(value))
                preferences.zoomPercent = std::clamp(*percent, kMinZoom, kMaxZoom);
        } else if (key == "recent") {
            // The file lists the newest first, so keeping the first eight in file order drops the
            // oldest.
            if (!value.empty() && preferences.recentFiles.size() < kMaxRecentFiles)
                preferences.recentFiles.emplace_back(value);
        } else if (key == "window") {
            const std::size_t comma = value.find(',');
            if (comma == std::string_view::npos) continue;
            const auto x = number(value.substr(0, comma));
            const auto y = number(value.substr(comma + 1));
            // Both halves must be numbers: "window=10,-5" gives (10, -5), and "window=10" or
            // "window=a,5" leaves the place unset.
            if (x && y) preferences.windowPlace = std::make_pair(*x, *y);
        } else if (key == "leaveoutcodes") {
            // One character per code, no blanks: anything else is not a set of codes.
            if (value.find_first_of(" ,\t") == std::string_view::npos)
                preferences.analysisLeaveOutCodes = std::string(value);
        } else if (key == "symbolnames") {
            // Any value other than "1" turns the option off, and a later line with the same key
            // overrides an earlier one.
            preferences.readSymbolNames = value == "1";
        }
    }
    return preferences;
}

std::string writePreferences(const Preferences& preferences) {
    // Zoom is always written. The other keys are written only when they differ from what a missing
    // key reads back as, so read after write gives the same preferences.
    std::string bytes = "zoom=" + std::to_string(preferences.zoomPercent) + "\n";
    if (preferences.windowPlace)
        bytes += "window=" + std::to_string(preferences.windowPlace->first) + "," +
                 std::to_string(preferences.windowPlace->second) + "\n";
    // An empty set of codes differs from the default, so it is written as "leaveoutcodes=" and
    // reads back as empty.
    if (preferences.analysisLeaveOutCodes != Preferences{}.analysisLeaveOutCodes)
        bytes += "leaveoutcodes=" + preferences.analysisLeaveOutCodes + "\n";
    if (preferences.readSymbolNames) bytes += "symbolnames=1\n";
    // A path is one line: a name with a line break in it cannot be kept.
    for (const std::string& path : preferences.recentFiles)
        if (path.find_first_of("\r\n") == std::string::npos) bytes += "recent=" + path + "\n";
    return bytes;
}

std::string preferencesPath(const std::string& settingsFile) {
    return folderPart(settingsFile) + "quenlith.ini";
}

// direction 0 is actual size, the minimum zoom. Examples: at 130, below is 125, so up gives 150
// and down gives 125. At 150, down gives 125 and up gives 175. At 250, up gives 275, which is
// clamped to 250.
int zoomStep(int percent, int direction) {
    if (direction == 0) return kMinZoom;
    // A value between the steps (a hand-edited file) goes to the next step in that direction.
    const int below = kMinZoom + (percent - kMinZoom) / kZoomStep * kZoomStep;
    const int next =
        direction > 0 ? below + kZoomStep : (below == percent ? percent - kZoomStep : below);
    return std::clamp(next, kMinZoom, kMaxZoom);
}

// An empty path is ignored. Every earlier copy is removed before the path goes first, so [a, b, c]
// noting b becomes [b, a, c]. Resizing drops the oldest entries.
void noteRecentFile(Preferences& preferences, const std::string& path) {
    if (path.empty()) return;
    auto& files = preferences.recentFiles;
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    files.insert(files.begin(), path);
    if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
}

void zoomCommand(Quenlith& q, int direction) {
    const int percent = zoomStep(q.preferences.zoomPercent, direction);
    // At a limit the step changes nothing, so repeated Zoom In at 250% writes no file.
    if (percent == q.preferences.zoomPercent) return;
    q.preferences.zoomPercent = percent;
    savePreferences(q);
}

void loadPreferences(Quenlith& q) {
    // Defaults are set first, so an empty settings name or an unreadable file leaves the defaults
    // in place.
    q.preferences = {};
    if (q.config.settingsFile.empty()) return;
    if (const auto bytes = readWholeFile(preferencesPath(q.config.settingsFile)))
        q.preferences = readPreferences(*bytes);
}

bool savePreferences(Quenlith& q) {
    // Without a settings file there is nowhere to write; this returns false without a message.
    if (q.config.settingsFile.empty()) return false;
    const std::string path = preferencesPath(q.config.settingsFile);
    std::error_code ignored;
    // A failure here is ignored because the write below fails too and is reported with its reason.
    std::filesystem::create_directories(Path(folderPart(path)).toFilesystem(), ignored);
    std::string reason;
    if (writeFileAtomically(path, writePreferences(q.preferences), &reason)) return true;
    // Said once: every zoom step would say it again.
    if (q.preferencesUnwritable) return false;
    // Nothing here clears the flag, so after the first report later failures stay silent.
    q.preferencesUnwritable = true;
    showMessage(
        q,
        Message("Your preferences could not be saved in %1:\r%2").arg(Path(path)).argUtf8(reason),
        MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

} // namespace quenlith
