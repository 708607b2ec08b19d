#pragma once

#include <string>
#include <vector>

namespace quenlith::testing {

// Two transcribers' samples of the same seven words, worked by hand in the agreement tests
// (word 6's gloss differs, word 7 has no second Transcription): words 2 of 5 agree, places 11
// of 15, consonants 7 of 10, vowels 4 of 5, features 38 of 42. The words that disagree are 2
// ship (ʃɪp / sɪb), 4 dog (dɑg / dɔg) and 5 sun (sʌn / ʌn).
inline std::string sampleFileOf(const std::vector<std::string>& words) {
    std::string text = "1\r\n1\r\nDate of Sample: 1/1/2024\r\nWord List: none\r\nQuenlith\r\n" +
                       std::string(words.size(), ' ') + "\r\nir\r\n\r\n";
    for (const std::string& w : words)
        text += w + "\r\n";
    return text;
}

inline std::string firstTranscriptionFile() {
    return sampleFileOf({"cup,k\xC3p,k\xC3p,", "ship,SIp,SIp,", "boat,boUt,boUt,",
                         "dog,d\x8Dg,dAg,", "sun,s\xC3n,s\xC3n,", "fish,fIS,fIS,", "hat,hQt,hQt,"});
}

inline std::string secondTranscriptionFile() {
    return sampleFileOf({"cup,k\xC3p,k\xC3p,", "ship,SIp,sIb,", "boat,boUt,bo\x83Ut,",
                         "dog,d\x8Dg,d\x8Dg,", "sun,s\xC3n,\xC3n,", "fist,fIst,fIst,",
                         "hat,hQt,,"});
}

} // namespace quenlith::testing
