#include "app/speech/draft_candidates.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace quenlith {

namespace {

// One change of the Target: phones replaced (a phone) or left out (empty), by index.
struct Change {
    ErrorPattern pattern;
    std::map<std::size_t, std::string> edits; // index -> new phone, "" to leave it out
};

struct Substitution {
    const char* from;
    const char* to;
};

// Substitutions by pattern, in ARPAbet.
constexpr Substitution kStopping[] = {
    {"F", "P"}, {"V", "B"}, {"TH", "T"}, {"DH", "D"}, {"S", "T"},
    {"Z", "D"}, {"SH", "T"}, {"ZH", "D"}, {"CH", "T"}, {"JH", "D"},
};
constexpr Substitution kFronting[] = {{"K", "T"}, {"G", "D"}, {"NG", "N"}, {"SH", "S"}, {"ZH", "Z"}};
constexpr Substitution kGliding[] = {{"R", "W"}, {"L", "W"}, {"L", "Y"}};
constexpr Substitution kDeaffrication[] = {{"CH", "SH"}, {"JH", "ZH"}};
constexpr Substitution kVoicing[] = {
    {"P", "B"}, {"B", "P"}, {"T", "D"},   {"D", "T"},   {"K", "G"},   {"G", "K"},   {"F", "V"},
    {"V", "F"}, {"S", "Z"}, {"Z", "S"},   {"TH", "DH"}, {"DH", "TH"}, {"SH", "ZH"}, {"ZH", "SH"},
    {"CH", "JH"}, {"JH", "CH"},
};

template <std::size_t N>
void substitute(const std::vector<ArpabetPhone>& phones, ErrorPattern pattern,
                const Substitution (&table)[N], std::vector<Change>* out) {
    for (std::size_t i = 0; i < phones.size(); ++i)
        for (const Substitution& s : table)
            if (phones[i].phone == s.from) out->push_back({pattern, {{i, s.to}}});
}

// Vowels a weak (unstressed) syllable is written with: ə and ɚ.
bool isWeakVowel(const ArpabetPhone& phone) {
    return phone.vowel && (phone.codes == "\xAB" || phone.codes == "\xD4");
}

std::vector<Change> singleChanges(const std::vector<ArpabetPhone>& phones) {
    std::vector<Change> changes;
    const std::size_t n = phones.size();
    // A consonant alone at the word's edge left out is initial or final consonant deletion;
    // each consonant of a cluster left out is cluster reduction.
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start;
        while (end < n && !phones[end].vowel)
            ++end;
        if (end - start >= 2) {
            for (std::size_t i = start; i < end; ++i)
                changes.push_back({ErrorPattern::ClusterReduction, {{i, ""}}});
        } else if (end - start == 1 && n >= 2 && start == 0) {
            changes.push_back({ErrorPattern::InitialConsonantDeletion, {{0, ""}}});
        } else if (end - start == 1 && n >= 2 && start == n - 1) {
            changes.push_back({ErrorPattern::FinalConsonantDeletion, {{n - 1, ""}}});
        }
        start = end == start ? start + 1 : end;
    }
    substitute(phones, ErrorPattern::Stopping, kStopping, &changes);
    substitute(phones, ErrorPattern::Fronting, kFronting, &changes);
    substitute(phones, ErrorPattern::Gliding, kGliding, &changes);
    substitute(phones, ErrorPattern::Deaffrication, kDeaffrication, &changes);
    substitute(phones, ErrorPattern::Voicing, kVoicing, &changes);
    // A weak syllable left out, with the one consonant before its vowel, in a word of more
    // than one syllable.
    const auto vowels = std::count_if(phones.begin(), phones.end(),
                                      [](const ArpabetPhone& p) { return p.vowel; });
    if (vowels >= 2) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!isWeakVowel(phones[i])) continue;
            Change change{ErrorPattern::WeakSyllableDeletion, {{i, ""}}};
            if (i >= 1 && !phones[i - 1].vowel && (i == 1 || phones[i - 2].vowel))
                change.edits[i - 1] = "";
            changes.push_back(change);
        }
    }
    return changes;
}

// `base` with `change` applied after the changes that made it.
std::optional<DraftCandidate> apply(const DraftCandidate& base, const Change& change) {
    DraftCandidate candidate;
    candidate.changes = base.changes;
    candidate.changes.push_back(change.pattern);
    for (std::size_t i = 0; i < base.phones.size(); ++i) {
        const auto edit = change.edits.find(i);
        if (edit == change.edits.end()) {
            candidate.phones.push_back(base.phones[i]);
        } else if (!edit->second.empty()) {
            candidate.phones.push_back(
                {edit->second, codesOfArpabet(edit->second), isArpabetVowel(edit->second)});
        }
    }
    if (candidate.phones.empty()) return std::nullopt;
    return candidate;
}

} // namespace

std::string_view errorPatternName(ErrorPattern pattern) {
    switch (pattern) {
    case ErrorPattern::FinalConsonantDeletion: return "final consonant deletion";
    case ErrorPattern::InitialConsonantDeletion: return "initial consonant deletion";
    case ErrorPattern::ClusterReduction: return "cluster reduction";
    case ErrorPattern::Stopping: return "stopping";
    case ErrorPattern::Fronting: return "fronting";
    case ErrorPattern::Gliding: return "gliding";
    case ErrorPattern::Deaffrication: return "deaffrication";
    case ErrorPattern::Voicing: return "voicing";
    case ErrorPattern::WeakSyllableDeletion: return "weak syllable deletion";
    }
    return "";
}

std::string DraftCandidate::codes() const {
    std::string out;
    for (const ArpabetPhone& p : phones)
        out += p.codes;
    return out;
}

std::string DraftCandidate::arpabet() const {
    std::string out;
    for (const ArpabetPhone& p : phones)
        out += (out.empty() ? "" : " ") + p.phone;
    return out;
}

std::vector<DraftCandidate> draftCandidates(std::string_view target, std::string* unknown) {
    const auto phones = arpabetOf(target, unknown);
    if (!phones || phones->empty()) return {};
    std::vector<DraftCandidate> out{DraftCandidate{*phones, {}, {}}};
    std::map<std::string, std::size_t> seen{{out[0].arpabet(), 0}};
    const auto keep = [&](std::optional<DraftCandidate> candidate, std::size_t from) {
        if (!candidate) return;
        const auto [at, added] = seen.emplace(candidate->arpabet(), out.size());
        if (!added) {
            // Made once more, by another first change: that change leads to it too.
            DraftCandidate& made = out[at->second];
            if (made.changes.size() == 2 && from > 0 &&
                std::find(made.from.begin(), made.from.end(), from) == made.from.end())
                made.from.push_back(from);
            return;
        }
        if (out.size() >= kMostDraftCandidates) {
            seen.erase(at);
            return;
        }
        if (from > 0) candidate->from = {from};
        out.push_back(std::move(*candidate));
    };
    // One change, then a second on what the first made (a sound fronted may be voiced too:
    // "dup" for cup).
    for (const Change& change : singleChanges(*phones))
        keep(apply(out[0], change), 0);
    const std::size_t ones = out.size();
    for (std::size_t i = 1; i < ones; ++i) {
        const DraftCandidate first = out[i];
        for (const Change& change : singleChanges(first.phones))
            keep(apply(first, change), i);
    }
    return out;
}

} // namespace quenlith
