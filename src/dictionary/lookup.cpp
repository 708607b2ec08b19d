#include "dictionary/lookup.h"

#include "app/quenlith.h"
#include "app/startup.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "dictionary/phonetic_dictionary.h"
#include "dictionary/spanish_rules.h"
#include "entry/entry_display.h"
#include "phonetic/notation.h"

#include <array>

namespace quenlith {

namespace {

// The inflection rules' code sets and lists, in dictionary notation. A hex escape is closed by
// a string break wherever a letter follows it.
constexpr std::string_view kPluralVoiceless = "tpkf\xE9";
constexpr std::string_view kPluralVoiced = "dbgvmyrn\xFC\xEB"
                                           "wl";
constexpr std::string_view kDiphthongs = " aI ai eI ei oU ou oI oi ";
constexpr std::string_view kVowels = "iIe\xEE"
                                     "a\x84"
                                     "uUo\x93"
                                     "}@\xE0\xEF\x91"
                                     "3\xE5";
constexpr std::string_view kPastVoicelessList = " \xE9 \xF4 t\x9F pe ke fe se ";
constexpr std::string_view kPastVoiceless = "pkfs";
constexpr std::string_view kPastVoicedList = " \xEB Z d\xBF be ge ve ze re le ";
constexpr std::string_view kPastVoiced = "bgvzrlmn";

constexpr const char* kTwoTranscriptions = "This word has two transcriptions in the dictionary.\r"
                                           "Make your selection by using the arrow buttons\r"
                                           "to copy the Target form to the Transcription field\r"
                                           "or vice versa.\r"
                                           "\r"
                                           "Click Cancel to stop display of this message.\r";

unsigned char lower(char c) {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(toLower1252(std::string(1, static_cast<char>(i)))[0]);
        return t;
    }();
    return table[static_cast<unsigned char>(c)];
}

// The last code of the target, tested for membership of a set.
bool lastIn(std::string_view target, std::string_view set) {
    return !target.empty() && set.find(target.back()) != std::string_view::npos;
}

// The target's last two codes (all of a shorter target) between blanks, found in a list.
bool listTest(std::string_view target, std::string_view list) {
    const std::string_view tail = target.size() < 2 ? target : target.substr(target.size() - 2);
    std::string needle = " ";
    needle += tail;
    needle += ' ';
    return list.find(needle) != std::string_view::npos;
}

// text == a + b + c, without building the concatenation.
bool equalsJoined(std::string_view text, std::string_view a, std::string_view b,
                  std::string_view c = {}) {
    return text.size() == a.size() + b.size() + c.size() && text.substr(0, a.size()) == a &&
           text.substr(a.size(), b.size()) == b && text.substr(a.size() + b.size()) == c;
}

// The ending a regular inflection of g adds, when the gloss as typed is one; `target` is g's.
std::optional<std::string> inflectionEnding(std::string_view gloss, std::string_view g,
                                            std::string_view target, const Quenlith& q) {
    const std::string_view last = g.substr(g.size() - 1);
    if (equalsJoined(gloss, g, "s") || equalsJoined(gloss, g, "es") ||
        equalsJoined(gloss, g, "'s")) {
        if (lastIn(target, kPluralVoiceless)) return "s";
        if (lastIn(target, kPluralVoiced)) return "z";
        if (listTest(target, kDiphthongs) || lastIn(target, kVowels)) return "z";
        return q.vowel + "z";
    }
    if (equalsJoined(gloss, g, last, "ing") || equalsJoined(gloss, g, "ing")) return q.ing;
    if (last == "e" && equalsJoined(gloss, g.substr(0, g.size() - 1), "ing")) return q.ing;
    if (equalsJoined(gloss, g, last, "ed") || equalsJoined(gloss, g, "ed")) {
        if (listTest(target, kPastVoicelessList) || lastIn(target, kPastVoiceless)) return "t";
        if (listTest(target, kPastVoicedList) || lastIn(target, kPastVoiced)) return "d";
        if (listTest(target, kDiphthongs) || lastIn(target, kVowels)) return "d";
        return q.vowel + "d";
    }
    return std::nullopt;
}

// The entry at which the scan starts: the gloss's letter group, then strides of 100 entries
// while the entry a stride ahead still sorts before the gloss. Strides stay inside the loaded
// entries; a gloss whose letter has no group is looked for from the first entry.
int startEntry(const PhoneticDictionary& d, std::string_view gloss, unsigned char first) {
    int s = 1;
    if (first >= 'a' && first <= 'z' && d.letterStart[first - 'a' + 1] > 0)
        s = d.letterStart[first - 'a' + 1];
    while (s + 100 <= d.numbdicwords && d.dictGlosses(s + 100) < gloss)
        s += 100;
    return s;
}

TargetProposal proposalAt(const Quenlith& q, int i, std::string_view g, const std::string& ending) {
    const PhoneticDictionary& d = q.dictionary;
    const bool usa = usaActive(q);
    const std::string_view b = cutAtFirstBlank(d.dictTargets(i));
    TargetProposal proposal;
    proposal.found = true;
    proposal.twoTranscriptions = i < d.numbdicwords && cutAtFirstBlank(d.dictGlosses(i + 1)) == g;
    if (!proposal.twoTranscriptions) {
        // A single transcription drops the final ø; the ending is converted with the stem.
        std::string tm(b);
        if (!tm.empty() && tm.back() == '\xF8') tm.pop_back();
        tm = convertIt(tm + ending, usa);
        proposal.target = tm;
        proposal.transcription = tm;
    } else {
        proposal.target = convertIt(b, usa) + ending;
        proposal.transcription = convertIt(cutAtFirstBlank(d.dictTargets(i + 1)), usa) + ending;
    }
    return proposal;
}

} // namespace

TargetProposal proposeTarget(const Quenlith& q, std::string_view gloss) {
    const PhoneticDictionary& d = q.dictionary;
    const bool spanish = spanishActive(q);
    if (!gloss.empty() && d.numbdicwords > 0) {
        const std::string lowerGloss = toLower1252(gloss);
        const unsigned char first = static_cast<unsigned char>(lowerGloss[0]);
        const int s = spanish ? 1 : startEntry(d, gloss, first);
        for (int i = s; i <= d.numbdicwords; ++i) {
            const std::string_view g = cutAtFirstBlank(d.dictGlosses(i));
            const unsigned char gFirst = g.empty() ? 0 : lower(g[0]);
            bool test = true;
            if (i >= 10) {
                if (d.dictGlosses(i - 10) > std::string_view(lowerGloss)) break;
                test = gFirst == first && !g.empty();
            }
            if (test) {
                if (lowerGloss == g) return proposalAt(q, i, g, {});
                if (g.size() >= 3) {
                    const std::string_view b = cutAtFirstBlank(d.dictTargets(i));
                    if (auto ending = inflectionEnding(gloss, g, b, q))
                        return proposalAt(q, i, g, *ending);
                }
            }
            // The groups are in order, so a later initial letter ends the search.
            if (!g.empty() && gFirst < 123 && gFirst > first) break;
        }
    }

    TargetProposal proposal;
    if (spanish && !gloss.empty()) {
        std::string tm = spanishTarget(gloss, q.spanishSymbols);
        if (!tm.empty()) tm = convertIt(tm, usaActive(q));
        proposal.found = true;
        proposal.target = tm;
        proposal.transcription = tm;
    }
    return proposal;
}

void lookupTarget(Quenlith& q) {
    // Moving the focus to Target below, or a window event handled while the dictionary loads,
    // must not start a second lookup inside this one.
    if (q.lookupRunning) return;
    q.lookupRunning = true;
    q.form.busy = true;
    struct Finish {
        Quenlith& q;
        ~Finish() {
            q.form.busy = false;
            q.lookupRunning = false;
        }
    } finish{q};

    if (q.DicName.empty()) {
        FileDialogRequest request;
        request.title = "Select a Quenlith dictionary file";
        request.filter = "Quenlith Dictionary Files (*.qnd)|*.qnd";
        request.initialFolder = q.KTDir;
        const std::string path = q.platform.fileDialogs->openFile(request);
        if (path.empty()) return;
        q.platform.os->setCurrentFolder(folderPart(path));
        if (path.size() < 3 || toUpper1252(path.substr(path.size() - 3)) != "QND") {
            showMessage(q, path + "\ris not a Quenlith dictionary file (*.qnd).",
                        MessageButtons::Ok, MessageIcon::Warning, "Dictionary");
            return;
        }
        q.DicName = path;
    }
    // Only the active dictionary is searched: one loaded before another was chosen (and then
    // declined or found broken) would give the other's words under the other's rules.
    auto activeLoaded = [&q] {
        return q.dictionary.numbdicwords > 0 && q.dictionary.loadedFrom == q.DicName;
    };
    if (!activeLoaded()) {
        LoadDictionary(q);
        if (!activeLoaded()) return;
    }
    if (q.DicName.empty() || q.form.Gloss.text.empty()) return;

    const TargetProposal proposal = proposeTarget(q, q.form.Gloss.text);
    if (!proposal.found) {
        q.form.Target.text.clear();
        showMessage(q, "Can't find \"" + q.form.Gloss.text + "\" in the dictionary",
                    MessageButtons::Ok, MessageIcon::None, "Dictionary");
        giveFocus(q, Control::Target);
        return;
    }
    q.form.Target.text = proposal.target;
    // A Transcription already typed is what the speaker said; the lookup never replaces it.
    if (q.form.Transcription.text.empty()) q.form.Transcription.text = proposal.transcription;
    if (proposal.twoTranscriptions && q.skipme != 1 &&
        showMessage(q, kTwoTranscriptions, MessageButtons::OkCancel) == MessageAnswer::Cancel)
        q.skipme = 1;
}

void automaticLookup(Quenlith& q) {
    if (q.AutoDic != 0 && !q.form.Gloss.text.empty() && q.form.Target.text.empty()) lookupTarget(q);
}

} // namespace quenlith
