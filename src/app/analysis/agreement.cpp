/*
 * Compares two transcribers' versions of one sample, word by word. compareTranscriptions pairs
 * words by position, files unpaired or unusable pairs under notCompared with one reason each, and
 * for the rest splits both Transcriptions into segments without omissions, aligns them, and
 * tallies each aligned place into the words, segments, consonants, vowels and features ratios.
 * agreeingFeatures scores one aligned pair out of kFeaturesPerPlace. agreementPercent and
 * notComparedText turn the results into text.
 */
#include "app/analysis/agreement.h"

#include "core/checked_cast.h"
#include "kt/sample_document.h"
#include "phonetic/vowel_features.h"

#include <algorithm>

namespace quenlith {

namespace {

// Empty text, or text of spaces only, counts as absent.
bool isPresent(std::string_view text) {
    return text.find_first_not_of(' ') != std::string_view::npos;
}

// A feature of a vowel segment agrees when it agrees at both ends; a plain vowel is the same
// at both ends, so eɪ against e differs in height only.
int agreeingVowelFeatures(const PhoneSegment& first, const PhoneSegment& second) {
    // Takes the features of the first base (last false) or the last base (last true); for a
    // one-base segment both calls read the same code.
    const auto end = [](const PhoneSegment& s, bool last) {
        return vowelFeaturesOfCode(static_cast<unsigned char>(last ? s.bases.back() : s.bases[0]));
    };
    const VowelFeatures a0 = end(first, false), a1 = end(first, true);
    const VowelFeatures b0 = end(second, false), b1 = end(second, true);
    // Each comparison is a bool summed as 0 or 1, so the result runs from 0 to 3.
    return (a0.height == b0.height && a1.height == b1.height) +
           (a0.backness == b0.backness && a1.backness == b1.backness) +
           (a0.rounded == b0.rounded && a1.rounded == b1.rounded);
}

} // namespace

std::vector<PhoneSegment> transcribedSegmentsOf(std::string_view codes) {
    std::vector<PhoneSegment> segments = segmentsOf(codes);
    // Dropping omission signs keeps them from becoming places of their own in the alignment.
    std::erase_if(segments, [](const PhoneSegment& s) { return s.kind == CodeKind::Omission; });
    return segments;
}

int agreeingFeatures(const PhoneSegment& first, const PhoneSegment& second) {
    // Each of place, manner and voicing adds one, for 0 to kFeaturesPerPlace.
    if (first.isConsonant() && second.isConsonant())
        return (first.place == second.place) + (first.manner == second.manner) +
               (first.voicing == second.voicing);
    if (first.isVowel() && second.isVowel()) return agreeingVowelFeatures(first, second);
    // A consonant against a vowel shares nothing; symbols outside the chart agree only
    // when they are the same.
    return first.sameSound(second) ? kFeaturesPerPlace : 0;
}

Agreement compareTranscriptions(const std::vector<AnalysisWord>& first,
                                const std::vector<AnalysisWord>& second) {
    Agreement result;
    // Runs to the longer list, so words past the end of the shorter one are reported as only in
    // one sample instead of being dropped.
    const std::size_t count = std::max(first.size(), second.size());
    for (std::size_t i = 0; i < count; ++i) {
        NotComparedWord skipped;
        // A 1-based position, set before any branch so that compared and skipped words both carry
        // it.
        skipped.number = static_cast<int>(i) + 1;
        if (i >= second.size()) {
            skipped.gloss = first[i].gloss;
            skipped.reason = NotComparedReason::OnlyInFirst;
            result.notCompared.push_back(skipped);
            continue;
        }
        if (i >= first.size()) {
            skipped.gloss = second[i].gloss;
            skipped.reason = NotComparedReason::OnlyInSecond;
            result.notCompared.push_back(skipped);
            continue;
        }
        const AnalysisWord& a = first[i];
        const AnalysisWord& b = second[i];
        skipped.gloss = a.gloss;
        const bool hasFirst = isPresent(a.transcription);
        const bool hasSecond = isPresent(b.transcription);
        // The order of the tests decides which reason wins: deletion before a gloss mismatch, a
        // gloss mismatch before a missing Transcription. Different glosses in a deleted word still
        // give Deleted.
        if (isMarkedDeleted(a.gloss) || isMarkedDeleted(b.gloss)) {
            skipped.reason = NotComparedReason::Deleted;
        } else if (a.gloss != b.gloss) {
            skipped.secondGloss = b.gloss;
            skipped.reason = NotComparedReason::GlossDiffers;
        } else if (!hasFirst || !hasSecond) {
            // For example, an empty first and a present second give NoFirst.
            skipped.reason = !hasFirst && !hasSecond ? NotComparedReason::NoTranscription
                             : !hasFirst             ? NotComparedReason::NoFirst
                                                     : NotComparedReason::NoSecond;
        } else {
            ComparedWord w;
            w.number = skipped.number;
            w.gloss = a.gloss;
            w.first = a.transcription;
            w.second = b.transcription;
            w.firstSegments = transcribedSegmentsOf(a.transcription);
            w.secondSegments = transcribedSegmentsOf(b.transcription);
            // Starts true and is ANDed with each place, so a word whose alignment yields no places
            // counts as agreeing.
            w.agrees = true;
            for (const AlignedPair& pair : alignSegments(w.firstSegments, w.secondSegments)) {
                // A negative index means that side has nothing at this place; such a place never
                // agrees.
                const PhoneSegment* x = pair.target >= 0 ? &w.firstSegments[toIndex(pair.target)] : nullptr;
                const PhoneSegment* y =
                    pair.produced >= 0 ? &w.secondSegments[toIndex(pair.produced)] : nullptr;
                const bool agrees = x && y && x->sameSound(*y);
                w.places.push_back({pair.target, pair.produced, agrees});
                w.agrees = w.agrees && agrees;
                ++result.segments.total;
                result.segments.hits += agrees;
                // A consonant on one side against a vowel on the other counts toward both the
                // consonant and the vowel totals, so those totals can add up to more than the
                // segment total.
                if ((x && x->isConsonant()) || (y && y->isConsonant())) {
                    ++result.consonants.total;
                    result.consonants.hits += agrees;
                }
                if ((x && x->isVowel()) || (y && y->isVowel())) {
                    ++result.vowels.total;
                    result.vowels.hits += agrees;
                }
                // Features are counted only where both sides have a segment; a segment against
                // nothing adds to the segments ratio but not to the features ratio.
                if (x && y) {
                    result.features.total += kFeaturesPerPlace;
                    result.features.hits += agreeingFeatures(*x, *y);
                }
            }
            ++result.words.total;
            result.words.hits += w.agrees;
            result.compared.push_back(std::move(w));
            continue;
        }
        result.notCompared.push_back(skipped);
    }
    return result;
}

std::string agreementPercent(const Ratio& ratio) {
    // With nothing counted there is no division, only "n/a".
    if (ratio.total <= 0) return "n/a";
    // Tenths of a percent, rounded half up in whole numbers so that 12.25 never becomes 12.2.
    const long long hits = ratio.hits, total = ratio.total;
    // Equals floor(hits × 1000 / total + 0.5) in whole numbers: 49 of 400 gives (98000 + 400) /
    // 800 = 123, shown as "12.3".
    const long long tenths = (hits * 2000 + total) / (2 * total);
    // Whole part and one decimal; 400 of 400 gives tenths 1000, shown as "100.0".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string notComparedText(const NotComparedWord& word) {
    switch (word.reason) {
    case NotComparedReason::GlossDiffers:
        return "the glosses differ";
    case NotComparedReason::NoFirst:
        return "no Transcription in the first sample";
    case NotComparedReason::NoSecond:
        return "no Transcription in the second sample";
    case NotComparedReason::NoTranscription:
        return "no Transcription in either sample";
    case NotComparedReason::OnlyInFirst:
        return "only in the first sample";
    case NotComparedReason::OnlyInSecond:
        return "only in the second sample";
    case NotComparedReason::Deleted:
        return "marked deleted";
    }
    // A reason outside the listed cases gives an empty string.
    return {};
}

} // namespace quenlith
