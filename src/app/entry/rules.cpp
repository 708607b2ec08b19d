/*
 * Checks the entry rules on the words in the form's fields, each check showing its own message and
 * returning false when a rule is broken. The same byte tests back ruleBrokenBy, which judges a
 * stored WordEntry without showing anything: two adjacent diacritic codes, and a space as juncture
 * marker. checkSample loads each word of a sample file into a headless Quenlith whose message
 * boxes record rather than show, and collects what the checks say.
 */
#include "app/entry/rules.h"
#include "app/headless_platform.h"

#include "app/quenlith.h"
#include "core/cp1252.h"
#include "kt/sample_document.h"
#include "kt/sample_file.h"

#include <memory>

#include <string_view>

namespace quenlith {

namespace {

// Keeps the rules' messages instead of showing them.
class RecordedMessages final : public MessageBoxes {
  public:
    // Answers Ok to every request; the texts accumulate in order until the caller clears them.
    MessageAnswer show(const MessageRequest& request) override {
        texts.push_back(request.text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> texts;
};

// The codes treated as diacritics when two stand side by side.
constexpr std::string_view kDiacriticSet = "W\xD1"
                                           "5\xA6\xA5(9~|H-%\xA4\xDA)+\xAA\xF9-";

// Starting at 1 means a text shorter than two bytes never matches.
bool hasDiacriticPair(const std::string& text) {
    for (std::size_t i = 1; i < text.size(); ++i)
        if (kDiacriticSet.find(text[i - 1]) != std::string_view::npos &&
            kDiacriticSet.find(text[i]) != std::string_view::npos)
            return true;
    return false;
}

bool hasJuncture(const std::string& text) {
    return text.find(' ') != std::string::npos;
}

} // namespace

bool checkOneDiacritic(Quenlith& q) {
    const char* field = nullptr;
    // The Transcription is tested second, so when both fields fail the message names the
    // Transcription.
    if (hasDiacriticPair(q.form.target.text)) field = "Target";
    if (hasDiacriticPair(q.form.transcription.text)) field = "Transcription";
    if (!field) return true;
    showMessage(q, Message("Use only one diacritic per segment in your %1").arg(Message(field)));
    return false;
}

bool checkJunctureAgreement(Quenlith& q) {
    const bool target = hasJuncture(q.form.target.text);
    const bool transcription = hasJuncture(q.form.transcription.text);
    // Passes when both fields or neither contain a space, or when Code is exactly "Problem". For
    // example, Target "a b" with Transcription "ab" fails with the Target message.
    if (target == transcription || q.form.code.text == "Problem") return true;
    if (target)
        showMessage(q, Message("Your Target contains a juncture marker\rand your Transcription "
                               "does not.\rThey must agree."));
    else
        showMessage(q, Message("Your Transcription contains a juncture marker\rand your Target "
                               "does not.\rThey must agree."));
    return false;
}

// A field holding only spaces counts as filled; only an empty string fails.
bool checkRequiredFields(Quenlith& q) {
    if (!q.form.gloss.text.empty() && !q.form.target.text.empty() &&
        !q.form.transcription.text.empty())
        return true;
    showMessage(q, Message("You must enter data in the Gloss, Target, and\rTranscription Fields"));
    return false;
}

// Uses the same tests in the same order as the checks, without the required-fields rule; the first
// broken rule is returned.
std::optional<std::string> ruleBrokenBy(const WordEntry& entry) {
    if (hasDiacriticPair(entry.target)) return "two diacritics on a segment in the Target";
    if (hasDiacriticPair(entry.transcription))
        return "two diacritics on a segment in the Transcription";
    if (hasJuncture(entry.target) != hasJuncture(entry.transcription) && entry.code != "Problem")
        return "the juncture markers of Target and Transcription do not agree";
    return std::nullopt;
}

std::vector<RuleFailure> checkSample(const SampleFile& file, const CodeTable& codes) {
    // Declared before q so that it outlives the Quenlith that points to it.
    RecordedMessages messages;
    Platform platform = headlessPlatform();
    platform.messages = &messages;
    // The rules read the fields on show; each word is put there in turn.
    auto q = std::make_unique<Quenlith>(platform);
    std::vector<RuleFailure> failures;
    for (std::size_t i = 0; i < file.words.size(); ++i) {
        const SampleWord& word = file.words[i];
        q->form.gloss.text = word.gloss;
        q->form.target.text = word.target;
        q->form.transcription.text = word.transcription;
        q->form.code.text = codeShownFor(codes, file.codeLine, i);
        q->form.remark.text = word.remark;
        messages.texts.clear();
        // The return values are ignored, so all three rules run and one word can yield up to three
        // failures.
        checkOneDiacritic(*q);
        checkJunctureAgreement(*q);
        checkRequiredFields(*q);
        // The CRs joining message lines become spaces, and word numbers count from 1.
        for (std::string text : messages.texts) {
            for (char& c : text)
                if (c == '\r') c = ' ';
            failures.push_back({static_cast<int>(i) + 1, utf8From1252(text)});
        }
    }
    return failures;
}

} // namespace quenlith
