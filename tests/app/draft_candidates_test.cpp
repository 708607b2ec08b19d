#include "app/speech/arpabet.h"
#include "app/speech/draft_candidates.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quenlith {
namespace {

// Codes used below: A ɑ, I ɪ, U ʊ, E ɛ, Q æ, S ʃ, T θ, D ð, R ɾ, \x83 tie bar, \xAB ə,
// \xC3 ʌ, \xD4 ɚ, \x7B ʀ (uvular trill), \xDB stress mark.

struct MappingCase {
    const char* codes;
    const char* arpabet;
};

TEST(Arpabet, MapsSegmentsOfTheProgramsNotation) {
    const MappingCase cases[] = {
        {"k\xC3p", "K AH P"},
        {"tSEr", "CH EH R"},       // tʃ typed without a tie is one affricate
        {"t\x83S", "CH"},          // and with one
        {"kA\x83It", "K AY T"},    // a tied diphthong
        {"kAIt", "K AY T"},        // the same, untied
        {"haUs", "HH AW S"},       // a diphthong from a
        {"b\x8D\x83I", "B OY"},
        {"goU", "G OW"},
        {"b\xAB" "nQn\xAB", "B AH N AE N AH"},
        {"b\xD4" "d", "B ER D"},
        {"\xDB" "kQt", "K AE T"},  // a stress mark is set aside
        {"bEt\xAB" "R", "B EH T AH D"}, // the flap is heard nearest to D
        {"Tri", "TH R IY"},
        {"  s u ", "S UW"},        // blanks separate nothing
    };
    for (const MappingCase& c : cases) {
        const auto phones = arpabetOf(c.codes);
        ASSERT_TRUE(phones) << c.codes;
        std::string joined;
        for (const ArpabetPhone& p : *phones)
            joined += (joined.empty() ? "" : " ") + p.phone;
        EXPECT_EQ(joined, c.arpabet) << c.codes;
    }
}

TEST(Arpabet, NamesTheSegmentItCannotMap) {
    std::string unknown;
    EXPECT_FALSE(arpabetOf("\x7B" "ed", &unknown));
    EXPECT_EQ(unknown, "\x7B");
}

TEST(Arpabet, EveryPhoneOfTheTableComesBackFromItsCodes) {
    for (const std::string& phone : arpabetPhones()) {
        const std::string codes = codesOfArpabet(phone);
        ASSERT_FALSE(codes.empty()) << phone;
        const auto back = arpabetOf(codes);
        ASSERT_TRUE(back) << phone;
        ASSERT_EQ(back->size(), 1U) << phone;
        EXPECT_EQ(back->front().phone, phone);
        EXPECT_EQ(back->front().vowel, isArpabetVowel(phone)) << phone;
    }
    EXPECT_EQ(arpabetPhones().size(), 39U);
    EXPECT_EQ(codesOfArpabet("AH0"), "\xAB");
    EXPECT_EQ(codesOfArpabet("AH"), "\xC3");
    EXPECT_EQ(codesOfArpabet("XX"), "");
}

// The candidates of a Target as codes -> patterns, in the order they are made.
std::map<std::string, std::vector<ErrorPattern>> candidatesOf(const std::string& target) {
    std::map<std::string, std::vector<ErrorPattern>> out;
    for (const DraftCandidate& c : draftCandidates(target)) {
        EXPECT_TRUE(out.emplace(c.codes(), c.changes).second) << "twice: " << c.codes();
    }
    return out;
}

using P = ErrorPattern;

struct CandidateCase {
    const char* target;
    std::map<std::string, std::vector<ErrorPattern>> expected; // among the candidates
    std::set<std::string> absent;
};

TEST(DraftCandidates, TargetsGiveTheProductionsOfTheirErrorPatterns) {
    const CandidateCase cases[] = {
        {"k\xC3p", // cup
         {{"k\xC3p", {}},
          {"t\xC3p", {P::Fronting}},
          {"k\xC3", {P::FinalConsonantDeletion}},
          {"\xC3p", {P::InitialConsonantDeletion}},
          {"g\xC3p", {P::Voicing}},
          {"k\xC3" "b", {P::Voicing}},
          {"t\xC3", {P::FinalConsonantDeletion, P::Fronting}},
          {"d\xC3p", {P::Fronting, P::Voicing}}}, // one sound changed twice
         {"d\xC3" "b", "t\xC3" "d"}}, // three changes away, or none
        {"rEd", // red
         {{"wEd", {P::Gliding}}, {"rEt", {P::Voicing}}, {"wEt", {P::Gliding, P::Voicing}}},
         {"jEd"}}, // r glides to w only
        {"sun", // s and n stand alone
         {{"tun", {P::Stopping}}, {"un", {P::InitialConsonantDeletion}}},
         {}},
        {"spun", // spoon: each sound of the cluster left out is cluster reduction
         {{"pun", {P::ClusterReduction}}, {"sun", {P::ClusterReduction}},
          {"un", {P::ClusterReduction, P::InitialConsonantDeletion}}},
         {}},
        {"tSEr", // chair
         {{"SEr", {P::Deaffrication}}, {"tEr", {P::Stopping}}, {"dZEr", {P::Voicing}}},
         {}},
        {"fIS", // fish
         {{"pIS", {P::Stopping}}, {"fIt", {P::Stopping}}, {"fIs", {P::Fronting}},
          {"pIt", {P::Stopping, P::Stopping}}},
         {}},
        {"lif", // leaf
         {{"wif", {P::Gliding}}, {"jif", {P::Gliding}}, {"lip", {P::Stopping}}},
         {}},
        {"b\xAB" "nQn\xAB", // banana: a weak syllable goes with its consonant
         {{"nQn\xAB", {P::WeakSyllableDeletion}}, {"b\xAB" "nQ", {P::WeakSyllableDeletion}},
          {"nQ", {P::WeakSyllableDeletion, P::WeakSyllableDeletion}}},
         {}},
        {"\xAB" "baUt", // about: a weak first syllable is its vowel alone
         {{"baUt", {P::WeakSyllableDeletion}}},
         {}},
        {"b\xAB", // one weak syllable: a word of one syllable keeps it
         {{"p\xAB", {P::Voicing}}},
         {"b", ""}},
    };
    for (const CandidateCase& c : cases) {
        const auto got = candidatesOf(c.target);
        ASSERT_FALSE(got.empty()) << c.target;
        EXPECT_EQ(draftCandidates(c.target).front().codes(), c.target) << "the Target first";
        EXPECT_TRUE(draftCandidates(c.target).front().changes.empty()) << c.target;
        for (const auto& [codes, patterns] : c.expected) {
            const auto found = got.find(codes);
            ASSERT_NE(found, got.end()) << c.target << " lacks " << codes;
            EXPECT_EQ(found->second, patterns) << c.target << " -> " << codes;
        }
        for (const std::string& codes : c.absent)
            EXPECT_EQ(got.count(codes), 0U) << c.target << " has " << codes;
        for (const auto& [codes, patterns] : got)
            EXPECT_LE(patterns.size(), 2U) << codes;
    }
}

TEST(DraftCandidates, APairNamesEveryFirstChangeThatLeadsToIt) {
    // The engine takes a pair further only from a first change heard well: each first change
    // that makes it must be named, or the pair is lost when only that one is heard well.
    for (const char* target : {"k\xC3p", "spun", "b\xAB" "nQn\xAB", "tSEr"}) {
        const auto candidates = draftCandidates(target);
        for (const DraftCandidate& c : candidates) {
            if (c.changes.size() < 2) {
                EXPECT_TRUE(c.from.empty()) << target << " -> " << c.codes();
                continue;
            }
            ASSERT_FALSE(c.from.empty()) << target << " -> " << c.codes();
            for (std::size_t from : c.from) {
                ASSERT_LT(from, candidates.size());
                const DraftCandidate& first = candidates[from];
                EXPECT_EQ(first.changes.size(), 1U) << c.codes() << " from " << first.codes();
                const auto next = candidatesOf(first.codes());
                const auto found = next.find(c.codes());
                ASSERT_NE(found, next.end()) << c.codes() << " from " << first.codes();
                EXPECT_EQ(found->second.size(), 1U) << c.codes() << " from " << first.codes();
            }
        }
    }
    // dʌp for cup: k fronted then voiced, or voiced then fronted.
    const auto cup = draftCandidates("k\xC3p");
    const auto index = [&](const std::string& codes) {
        for (std::size_t i = 0; i < cup.size(); ++i)
            if (cup[i].codes() == codes) return i;
        return cup.size();
    };
    const auto dup = index("d\xC3p");
    ASSERT_LT(dup, cup.size());
    EXPECT_EQ(std::set<std::size_t>(cup[dup].from.begin(), cup[dup].from.end()),
              (std::set<std::size_t>{index("t\xC3p"), index("g\xC3p")}));
}

TEST(DraftCandidates, NoneForAnEmptyTargetOrOneWithASoundTheModelLacks) {
    EXPECT_TRUE(draftCandidates("").empty());
    std::string unknown;
    EXPECT_TRUE(draftCandidates("k\x7B" "ed", &unknown).empty());
    EXPECT_EQ(unknown, "\x7B");
}

TEST(DraftCandidates, ALongTargetStaysWithinTheLimit) {
    // A long word of clusters and fricatives has many pairs of changes.
    const auto many = draftCandidates("strEnTs\xAB" "nzskrIpS\xAB" "nzspl\xAB" "SIzvr");
    EXPECT_EQ(many.size(), kMostDraftCandidates);
    EXPECT_TRUE(many.front().changes.empty());
}

} // namespace
} // namespace quenlith
