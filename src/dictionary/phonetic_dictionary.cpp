/*
 * Loads the phonetic dictionary and keeps its entries as two flat byte strings of blank-padded
 * fixed-width fields, glosses 24 wide and targets 20 wide, so that entry n starts at n times the
 * width. loadDictionaryReporting asks the user first, reads the whole file, parses it with
 * readDictionaryFile while driving a progress bar, and installs the result in q.dictionary with
 * loadedFrom set. Each failure shows a warning. A refusal sets skipdicload, and later calls then
 * return Skipped without asking. The lookup reads entries back by number through dictGlosses and
 * dictTargets.
 */
#include "dictionary/phonetic_dictionary.h"

#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "dictionary/dictionary_file.h"

namespace quenlith {

namespace {

constexpr int kProgressBarWidth = 230;

// Entry n is the width-byte slice at n times width; for example, gloss 2 is bytes 48 to 71. Slot 0
// and any entry past the end come back empty instead of reading outside the buffer.
std::string_view field(const std::string& buffer, std::size_t width, int n) {
    if (n < 1) return {};
    const std::size_t start = static_cast<std::size_t>(n) * width;
    if (start + width > buffer.size()) return {};
    return std::string_view(buffer).substr(start, width);
}

// Text longer than the width is cut, and shorter text is padded with blanks. For example, "cat"
// becomes "cat" followed by 21 blanks in a gloss field, which keeps every later entry at its
// computed offset.
void appendField(std::string& buffer, std::string_view text, std::size_t width) {
    const std::string_view kept = text.substr(0, width);
    buffer.append(kept);
    buffer.append(width - kept.size(), ' ');
}

// The dictionary's short name for the question: the name inside the KT folder without ".qnd".
std::string shortName(const Quenlith& q) {
    // If DicName lies inside KTDir (case ignored), the KTDir prefix is stripped, so the subfolder
    // part stays. Otherwise only the file name is kept. For example, "/kt/English.qnd" with KTDir
    // "/kt/" gives "English".
    std::string name = q.DicName;
    if (!q.KTDir.empty() && name.size() >= q.KTDir.size() &&
        toLower1252(name.substr(0, q.KTDir.size())) == toLower1252(q.KTDir))
        name.erase(0, q.KTDir.size());
    else
        name = fileNamePart(name);
    if (name.size() > 4 && toLower1252(name.substr(name.size() - 4)) == ".qnd")
        name.resize(name.size() - 4);
    return name;
}

// The dictionary button and the progress display take turns being visible. onProgress lets the
// window repaint while the load runs.
void showProgress(Quenlith& q, bool loading) {
    q.form.dictionary.visible = !loading;
    q.form.pctdone.visible = loading;
    q.form.progressBarVisible = loading;
    if (loading) q.form.progressBarWidth = 0;
    if (q.onProgress) q.onProgress();
}

LoadOutcome failLoad(Quenlith& q, const std::string& problem) {
    showMessage(q, "The dictionary could not be loaded.\r" + q.DicName + ": " + problem,
                MessageButtons::Ok, MessageIcon::Warning);
    return LoadOutcome::Failed;
}

} // namespace

std::string_view PhoneticDictionary::dictGlosses(int n) const {
    return field(glosses_, kGlossWidth, n);
}

std::string_view PhoneticDictionary::dictTargets(int n) const {
    return field(targets_, kTargetWidth, n);
}

// Callers add entries in order, since each entry's number is its position.
void PhoneticDictionary::append(std::string_view gloss, std::string_view target) {
    // Entry 0 is never filled; it keeps its place so entry n starts at n times the width.
    if (glosses_.empty()) {
        glosses_.assign(kGlossWidth, ' ');
        targets_.assign(kTargetWidth, ' ');
    }
    appendField(glosses_, gloss, kGlossWidth);
    appendField(targets_, target, kTargetWidth);
}

void PhoneticDictionary::reserve(std::size_t entries) {
    // The extra entry covers the unused slot 0.
    glosses_.reserve((entries + 1) * kGlossWidth);
    targets_.reserve((entries + 1) * kTargetWidth);
}

std::string_view cutAtFirstBlank(std::string_view field) {
    // A field with no blank comes back whole.
    return field.substr(0, field.find(' '));
}

bool spanishActive(const Quenlith& q) {
    return toLower1252(q.DicName) == toLower1252(joinPath(q.KTDir, "Spanish.qnd"));
}

void LoadDictionary(Quenlith& q) {
    // The outcome is dropped; callers check q.dictionary instead.
    loadDictionaryReporting(q);
}

LoadOutcome loadDictionaryReporting(Quenlith& q) {
    if (q.skipdicload == 1 || q.DicName.empty()) return LoadOutcome::Skipped;

    const MessageAnswer answer =
        showMessage(q, "Load the " + shortName(q) + " phonetic dictionary?", MessageButtons::YesNo,
                    MessageIcon::Question, q.form.caption);
    if (answer != MessageAnswer::Yes) {
        // Once set, this flag makes every later call return Skipped at the first test, so the
        // question is never asked again.
        q.skipdicload = 1;
        q.form.dictionary.enabled = false;
        return LoadOutcome::Declined;
    }

    std::string reason;
    const auto bytes = readWholeFile(resolveKtPath(q.DicName), &reason);
    if (!bytes) return failLoad(q, reason);

    // Worked example: 36000 bytes give an estimate of 2000; a progress count of 1000 sets the bar
    // to 115 of its 230 pixels.
    const double estimate = static_cast<double>(bytes->size()) / 18.0;
    showProgress(q, true);
    auto progress = [&q, estimate](int n) {
        // Counts at or above the estimate leave the bar at its last width, so it never grows past
        // kProgressBarWidth.
        if (n < estimate)
            q.form.progressBarWidth = static_cast<int>(kProgressBarWidth * n / estimate);
        if (q.onProgress) q.onProgress();
    };
    // The flag passed to the parser is false only while the Spanish dictionary is active.
    auto read = readDictionaryFile(*bytes, !spanishActive(q), progress);
    showProgress(q, false);
    q.form.dictionary.enabled = true;

    if (!read) {
        const ParseError& error = read.error();
        return failLoad(q, (error.line > 0 ? "line " + std::to_string(error.line) + ": " : "") +
                               error.message);
    }
    q.dictionary = std::move(read->dictionary);
    // The lookup compares loadedFrom with DicName, so a dictionary loaded under an earlier name is
    // not searched.
    q.dictionary.loadedFrom = q.DicName;
    if (read->cutAtLimit)
        showMessage(q,
                    q.DicName + " holds more than " + std::to_string(kMaxDictionaryEntries) +
                        " entries.\rOnly the first " + std::to_string(kMaxDictionaryEntries) +
                        " are used.",
                    MessageButtons::Ok, MessageIcon::Warning);
    return LoadOutcome::Loaded;
}

} // namespace quenlith
