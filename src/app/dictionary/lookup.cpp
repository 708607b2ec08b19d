#include "app/dictionary/lookup.h"

#include "app/dictionary/load_dictionary.h"
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "app/startup/startup.h"
#include "core/cp1252.h"
#include "core/file_util.h"

namespace quenlith {

namespace {

constexpr const char* kTwoTranscriptions = "This word has two transcriptions in the dictionary.\r"
                                           "Make your selection by using the arrow buttons\r"
                                           "to copy the Target form to the Transcription field\r"
                                           "or vice versa.\r"
                                           "\r"
                                           "Click Cancel to stop display of this message.\r";

} // namespace

LookupRules lookupRules(const Quenlith& q) {
    return {q.config.linkingVowel, q.config.ingEnding, usaActive(q), spanishActive(q.config),
            &q.tables.spanishSymbols};
}

TargetProposal proposeTarget(const Quenlith& q, std::string_view gloss) {
    return proposeTarget(q.tables.dictionary, lookupRules(q), gloss);
}

namespace {

void runLookup(Quenlith& q) {
    // Moving the focus to Target below, or a window event handled while the dictionary loads,
    // must not start a second lookup inside this one.
    if (q.flags.lookupRunning) return;
    q.flags.lookupRunning = true;
    q.form.busy = true;
    struct Finish {
        Quenlith& q;
        ~Finish() {
            q.form.busy = false;
            q.flags.lookupRunning = false;
        }
    } finish{q};

    if (q.config.dictionaryFile.empty()) {
        FileDialogRequest request;
        request.title = "Select a Quenlith dictionary file";
        request.filter = "Quenlith Dictionary Files (*.qnd)|*.qnd";
        request.initialFolder = q.config.ktFolder;
        const std::string path = q.platform.fileDialogs->openFile(request);
        if (path.empty()) return;
        q.platform.os->setCurrentFolder(folderPart(path));
        if (path.size() < 3 || toUpper1252(path.substr(path.size() - 3)) != "QND") {
            showMessage(q,
                        Message("%1\ris not a Quenlith dictionary file (*.qnd).").arg(Path(path)),
                        MessageButtons::Ok, MessageIcon::Warning, Message("Dictionary"));
            return;
        }
        q.config.dictionaryFile = path;
    }
    // Only the active dictionary is searched: one loaded before another was chosen (and then
    // declined or found broken) would give the other's words under the other's rules.
    auto activeLoaded = [&q] {
        return q.tables.dictionary.entryCount > 0 &&
               q.tables.dictionary.loadedFrom == q.config.dictionaryFile;
    };
    if (!activeLoaded()) {
        loadDictionary(q);
        if (!activeLoaded()) return;
    }
    if (q.config.dictionaryFile.empty() || q.form.gloss.text.empty()) return;

    const TargetProposal proposal = proposeTarget(q, q.form.gloss.text);
    if (!proposal.found) {
        q.form.target.text.clear();
        showMessage(
            q, Message("Can't find \"%1\" in the dictionary").arg(Cp1252Text(q.form.gloss.text)),
            MessageButtons::Ok, MessageIcon::None, Message("Dictionary"));
        giveFocus(q, Control::Target);
        return;
    }
    q.form.target.text = proposal.target;
    // A Transcription already typed is what the speaker said; the lookup never replaces it.
    if (q.form.transcription.text.empty()) q.form.transcription.text = proposal.transcription;
    if (proposal.twoTranscriptions && !q.flags.secondTranscriptionDeclined &&
        showMessage(q, Message(kTwoTranscriptions), MessageButtons::OkCancel) ==
            MessageAnswer::Cancel)
        q.flags.secondTranscriptionDeclined = true;
}

} // namespace

void lookupTarget(Quenlith& q) {
    // Asked for by the user: a dictionary declined before is offered again.
    if (!q.flags.lookupRunning) q.config.skipDictionaryLoad = 0;
    runLookup(q);
}

void automaticLookup(Quenlith& q) {
    if (q.config.autoLookup && !q.form.gloss.text.empty() && q.form.target.text.empty())
        runLookup(q);
}

} // namespace quenlith
