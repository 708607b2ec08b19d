/*
 * Checks a word's Target and Transcription against the entry rules. No two diacritic codes may
 * stand side by side, and a blank (juncture marker) must appear in both fields or in neither,
 * unless the code is "Problem". The form checks show their own message and return false when a
 * rule fails. ruleBrokenBy applies the same tests to a stored entry and returns the reason text.
 */
#include "entry/rules.h"

#include "app/quenlith.h"
#include "sample/sample_document.h"

#include <string_view>

namespace quenlith {

namespace {

// The codes treated as diacritics when two stand side by side.
constexpr std::string_view kDiacriticSet = "W\xD1"
                                           "5\xA6\xA5(9~|H-%\xA4\xDA)+\xAA\xF9-";

// The test fails when any two adjacent bytes are both in the set; for example, "aW~" fails at
// "W~". A lone diacritic passes.
bool hasDiacriticPair(const std::string& text) {
    for (std::size_t i = 1; i < text.size(); ++i)
        if (kDiacriticSet.find(text[i - 1]) != std::string_view::npos &&
            kDiacriticSet.find(text[i]) != std::string_view::npos)
            return true;
    return false;
}

bool hasJuncture(const std::string& text) { return text.find(' ') != std::string::npos; }

} // namespace

bool checkOneDiacritic(Quenlith& q) {
    const char* field = nullptr;
    if (hasDiacriticPair(q.form.Target.text)) field = "Target";
    // When both fields fail, the message names Transcription, because it is tested second.
    if (hasDiacriticPair(q.form.Transcription.text)) field = "Transcription";
    if (!field) return true;
    showMessage(q, std::string("Use only one diacritic per segment in your ") + field);
    return false;
}

bool checkJunctureAgreement(Quenlith& q) {
    const bool target = hasJuncture(q.form.Target.text);
    const bool transcription = hasJuncture(q.form.Transcription.text);
    // Agreement means both fields have a blank or neither has; the "Problem" code lets them
    // differ.
    if (target == transcription || q.form.code.text == "Problem") return true;
    if (target)
        showMessage(q, "Your Target contains a juncture marker\rand your Transcription does "
                       "not.\rThey must agree.");
    else
        showMessage(q, "Your Transcription contains a juncture marker\rand your Target does "
                       "not.\rThey must agree.");
    return false;
}

bool checkRequiredFields(Quenlith& q) {
    // All three fields must be non-empty; a blank counts as content.
    if (!q.form.Gloss.text.empty() && !q.form.Target.text.empty() &&
        !q.form.Transcription.text.empty())
        return true;
    showMessage(q, "You must enter data in the Gloss, Target, and\rTranscription Fields");
    return false;
}

std::optional<std::string> ruleBrokenBy(const WordEntry& entry) {
    // The tests run in the same order as on the form, and only the first broken rule is reported.
    if (hasDiacriticPair(entry.target)) return "two diacritics on a segment in the Target";
    if (hasDiacriticPair(entry.transcription))
        return "two diacritics on a segment in the Transcription";
    if (hasJuncture(entry.target) != hasJuncture(entry.transcription) && entry.code != "Problem")
        return "the juncture markers of Target and Transcription do not agree";
    return std::nullopt;
}

} // namespace quenlith
