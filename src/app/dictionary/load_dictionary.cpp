/*
 * Loads the phonetic dictionary named in the configuration after asking the user, and shows a
 * progress bar while the file is parsed. loadDictionaryReporting asks, reads the whole file and
 * hands the parse to the platform waiter along with a callback that sizes the bar. It then
 * installs the result in q.tables.dictionary or tells the user why it could not. showProgress
 * swaps the dictionary button for the progress controls around the parse, and q.onProgress is
 * called after each change so the window can repaint.
 */
#include "app/dictionary/load_dictionary.h"

#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "kt/dictionary_file.h"
#include "kt/phonetic_dictionary.h"

#include <atomic>
#include <new>
#include <optional>
#include <string>

namespace quenlith {

namespace {

constexpr int kProgressBarWidth = 230;

// The dictionary's short name for the question: the name inside the KT folder without ".qnd".
Path shortName(const Quenlith& q) {
    std::string name = q.config.dictionaryFile;
    if (!q.config.ktFolder.empty() && name.size() >= q.config.ktFolder.size() &&
        toLower1252(name.substr(0, q.config.ktFolder.size())) == toLower1252(q.config.ktFolder))
        name.erase(0, q.config.ktFolder.size());
    else
        name = fileNamePart(name);
    if (name.size() > 4 && toLower1252(name.substr(name.size() - 4)) == ".qnd")
        name.resize(name.size() - 4);
    return Path(name);
}

void showProgress(Quenlith& q, bool loading) {
    q.form.dictionary.visible = !loading;
    q.form.progressScale.visible = loading;
    q.form.progressBarVisible = loading;
    // The bar restarts at zero only when loading begins; at the end it is hidden with its last
    // width.
    if (loading) q.form.progressBarWidth = 0;
    if (q.onProgress) q.onProgress();
}

// `problem` is UTF-8: the system's reason, or the reader's, which quotes the file converted.
LoadOutcome failLoad(Quenlith& q, const std::string& problem) {
    showMessage(q,
                Message("The dictionary could not be loaded.\r%1: %2")
                    .arg(Path(q.config.dictionaryFile))
                    .argUtf8(problem),
                MessageButtons::Ok, MessageIcon::Warning);
    return LoadOutcome::Failed;
}

} // namespace

bool spanishActive(const Configuration& config) {
    return toLower1252(config.dictionaryFile) ==
           toLower1252(joinPath(config.ktFolder, "Spanish.qnd"));
}

void loadDictionary(Quenlith& q) {
    loadDictionaryReporting(q);
}

LoadOutcome loadDictionaryReporting(Quenlith& q) {
    if (q.config.skipDictionaryLoad == 1 || q.config.dictionaryFile.empty())
        return LoadOutcome::Skipped;

    const MessageAnswer answer = showMessage(
        q, Message("Load the %1 phonetic dictionary?").arg(shortName(q)), MessageButtons::YesNo,
        MessageIcon::Question, Message("%1").argUtf8(q.form.caption));
    if (answer != MessageAnswer::Yes) {
        // Not asked again on entering Target; the dictionary button stays, and asks again.
        q.config.skipDictionaryLoad = 1;
        q.form.dictionary.enabled = true;
        tellNotice(q, Message("The %1 phonetic dictionary is not loaded. To load it, click the "
                              "dictionary button (%2) or choose Actions > Find target in "
                              "dictionary.")
                          .arg(shortName(q))
                          .arg(q.form.dictionary.caption.empty()
                                   ? Message("above Target")
                                   : Message("%1").arg(Cp1252Text(q.form.dictionary.caption))));
        return LoadOutcome::Declined;
    }

    std::string reason;
    auto bytes =
        readWholeFile(resolveKtPath(q.config.dictionaryFile), &reason, kMaxDictionaryFileBytes);
    if (!bytes) return failLoad(q, reason);

    // A guess of one entry per 18 bytes: a 180000-byte file gives 10000, and 2500 entries read
    // draw 230 × 2500 / 10000 = 57 pixels.
    const double estimate = static_cast<double>(bytes->size()) / 18.0;
    showProgress(q, true);
    // The parse runs aside: the window stays painted, refuses other commands and keeps what the
    // user types meanwhile for the field it was typed into.
    const bool letterIndex = !spanishActive(q.config);
    // Atomic because shown reads the count while the parse writes it; only the count itself passes
    // through it, so relaxed order is used.
    std::atomic<int> entriesRead = 0;
    std::optional<Parsed<DictionaryFileRead>> read;
    std::string failure;
    const auto parse = [&](const Waiter::ProgressReport& report) {
        read = readDictionaryBytes(std::move(*bytes), letterIndex, [&](int n) {
            entriesRead.store(n, std::memory_order_relaxed);
            report();
        });
    };
    const auto shown = [&q, &entriesRead, estimate] {
        const int n = entriesRead.load(std::memory_order_relaxed);
        // Once the count reaches the estimate the bar stops growing, so it never runs past 230
        // pixels.
        if (n < estimate)
            q.form.progressBarWidth = static_cast<int>(kProgressBarWidth * n / estimate);
        if (q.onProgress) q.onProgress();
    };
    try {
        q.platform.waiter->waitForWork(parse, shown);
    } catch (const std::bad_alloc&) {
        // Only this path sets failure, and the message then gives the memory reason.
        failure = "there is not enough memory to hold it";
    }
    // The progress controls are put back and the button enabled before any failure is reported, so
    // every outcome after the wait leaves the button on show and enabled.
    showProgress(q, false);
    q.form.dictionary.enabled = true;
    if (!read) return failLoad(q, failure);

    if (!*read) {
        const ParseError& error = read->error();
        // A line is named only when the reader gave one above 0.
        return failLoad(q, (error.line > 0 ? "line " + std::to_string(error.line) + ": " : "") +
                               error.message);
    }
    q.tables.dictionary = std::move((*read)->dictionary);
    // Records which file the entries came from; runLookup searches only when this matches the
    // active dictionaryFile.
    q.tables.dictionary.loadedFrom = q.config.dictionaryFile;
    // The truncated dictionary stays installed, and the user is only warned.
    if ((*read)->cutAtLimit)
        showMessage(q,
                    Message("%1 holds more than %2 entries.\rOnly the first %2 are used.")
                        .arg(Path(q.config.dictionaryFile))
                        .arg(kMaxDictionaryEntries),
                    MessageButtons::Ok, MessageIcon::Warning);
    return LoadOutcome::Loaded;
}

} // namespace quenlith
