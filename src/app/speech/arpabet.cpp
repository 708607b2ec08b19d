/*
 * Translates between the program's phonetic codes and the speech model's ARPAbet phones, using one
 * table built on first use. The Tables constructor converts each row's dictionary notation into
 * codes. From those codes it builds a map from segment bases to phone, a map from phone to codes,
 * and a phone list with the vowels first. kNearest then adds bases that the table does not write.
 * Every public function reads that single shared instance, so the results are consistent with each
 * other.
 */
#include "app/speech/arpabet.h"

#include "app/analysis/analysis.h"
#include "phonetic/notation.h"

#include <algorithm>
#include <map>
#include <utility>

namespace quenlith {

namespace {

// phone may end in a stress digit, and dictionaryNotation is converted into the program's codes
// when the tables are built.
struct Row {
    const char* phone;
    const char* dictionaryNotation;
};

constexpr Row kTable[] = {
#include "phonetic/arpabet_table.inc"
};

// Codes the table does not write, by their base sounds, with the nearest phone of the model.
constexpr std::pair<const char*, const char*> kNearest[] = {
    {"e", "EY"},    {"o", "OW"},    {"a", "AA"},    {"\x81", "AA"}, // ɒ
    {"\xCE", "ER"},                                                 // ɜ
    {"\xCE\xD5", "ER"},                                             // ɜ˞
    {"\xAB", "AH"},                                                 // ə
    {"\xC3", "AH"},                                                 // ʌ
    {"aI", "AY"},   {"aU", "AW"},   {"oI", "OY"},   {"\x8DI", "OY"}, // diphthongs from a, o, ɔ
    {"R", "D"},                                                     // ɾ
    {"/", "T"},                                                     // ʔ
};

// Drops trailing digits: "AH0" becomes "AH", and "ER1" becomes "ER".
std::string withoutStress(std::string_view phone) {
    std::string base(phone);
    while (!base.empty() && base.back() >= '0' && base.back() <= '9')
        base.pop_back();
    return base;
}

struct Tables {
    std::map<std::string, std::string> phoneOfBases; // segment bases -> phone
    std::map<std::string, std::string> codesOfPhone; // phone (with or without stress) -> codes
    std::vector<std::string> phones;
    std::vector<std::string> vowels;

    Tables() {
        for (const Row& row : kTable) {
            const std::string codes = convertDictionaryNotation(row.dictionaryNotation, true);
            const std::string base = withoutStress(row.phone);
            // emplace keeps the first row for a key, so a later duplicate never replaces it.
            codesOfPhone.emplace(row.phone, codes);
            // The bare phone shows as its stressed form: AH as ʌ, ER as ɝ.
            if (std::string_view(row.phone) != base + "0") codesOfPhone.emplace(base, codes);
            const auto segments = segmentsOf(codes);
            // Only codes that form a single segment can be looked up from their bases. Rows that
            // spell several segments are not entered in this map.
            if (segments.size() == 1) phoneOfBases.emplace(segments[0].bases, base);
            // Each base enters the list once, in table order, and it counts as a vowel when its
            // single segment is a vowel.
            if (std::find(phones.begin(), phones.end(), base) == phones.end()) {
                phones.push_back(base);
                if (segments.size() == 1 && segments[0].isVowel()) vowels.push_back(base);
            }
        }
        // Added after the table, so emplace never overrides a phone the table already gives for
        // the same bases.
        for (const auto& [bases, phone] : kNearest)
            phoneOfBases.emplace(bases, phone);
        // The stable partition keeps table order within the vowels and within the consonants.
        std::stable_partition(phones.begin(), phones.end(), [this](const std::string& p) {
            return std::find(vowels.begin(), vowels.end(), p) != vowels.end();
        });
    }
};

const Tables& tables() {
    // A function-local static is built on the first call, and C++ makes that first construction
    // run once even with several threads.
    static const Tables instance;
    return instance;
}

} // namespace

std::optional<std::vector<ArpabetPhone>> arpabetOf(std::string_view codes, std::string* unknown) {
    const Tables& t = tables();
    std::vector<ArpabetPhone> phones;
    // The result is all or nothing: the first segment without a phone discards the phones already
    // found.
    for (const PhoneSegment& segment : segmentsOf(codes)) {
        if (segment.kind == CodeKind::Omission) continue;
        auto found = t.phoneOfBases.find(segment.bases);
        // An affricate typed with a tie bar has the same bases as one typed without.
        if (found == t.phoneOfBases.end()) {
            if (unknown) *unknown = segment.codes;
            return std::nullopt;
        }
        phones.push_back({found->second, segment.codes, isArpabetVowel(found->second)});
    }
    return phones;
}

std::string codesOfArpabet(std::string_view phone) {
    const auto& map = tables().codesOfPhone;
    // The map holds both stressed and bare keys, so "AH1" and "AH" both find codes. Any phone not
    // in the table gives an empty string.
    const auto found = map.find(std::string(phone));
    return found == map.end() ? std::string() : found->second;
}

bool isArpabetPhone(std::string_view phone) {
    // This is a linear search over the phone list, which holds bases only, so "AH1" is not found.
    const auto& phones = tables().phones;
    return std::find(phones.begin(), phones.end(), phone) != phones.end();
}

bool isArpabetVowel(std::string_view phone) {
    const auto& vowels = tables().vowels;
    return std::find(vowels.begin(), vowels.end(), phone) != vowels.end();
}

const std::vector<std::string>& arpabetPhones() {
    return tables().phones;
}

} // namespace quenlith
