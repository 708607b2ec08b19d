#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quenlith::testing {

// Words said by espeak-ng (US English), each synthesised alone with the silence around it cut,
// joined without a pause between `leadMs` of silence before and after, as 16 kHz mono 16-bit
// samples: where one word ends and the next begins is where they were joined.
struct SpokenWords {
    std::vector<std::int16_t> samples;
    std::vector<long long> joinsMs; // the start of each word, then the end of the last
    long long endMs() const { return static_cast<long long>(samples.size()) / 16; }
};

// Whether espeak-ng and sox are there.
inline bool canSpeakWords() {
    return std::system("command -v espeak-ng >/dev/null && command -v sox >/dev/null") == 0;
}

// Says `words` into `folder` (scratch files) and, when `wavPath` is given, writes the
// recording there as WAV. Nothing when a tool failed.
inline SpokenWords speakWords(const std::string& folder, const std::vector<std::string>& words,
                              std::size_t leadMs = 300, const std::string& wavPath = {}) {
    SpokenWords spoken;
    const auto quiet = [&] { spoken.samples.resize(spoken.samples.size() + leadMs * 16); };
    quiet();
    const std::string wav = folder + "/spoken-word.wav", raw = folder + "/spoken-word.raw";
    for (const std::string& word : words) {
        spoken.joinsMs.push_back(spoken.endMs());
        const std::string command =
            "espeak-ng -v en-us -w " + wav + " '" + word + "' && sox " + wav +
            " -r 16000 -c 1 -b 16 -e signed " + raw +
            " silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse";
        if (std::system(command.c_str()) != 0) return {};
        std::ifstream in(raw, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const std::size_t at = spoken.samples.size();
        spoken.samples.resize(at + bytes.size() / 2);
        std::memcpy(spoken.samples.data() + at, bytes.data(), (spoken.samples.size() - at) * 2);
    }
    spoken.joinsMs.push_back(spoken.endMs());
    quiet();
    if (!wavPath.empty()) {
        {
            std::ofstream out(raw, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(spoken.samples.data()),
                      static_cast<std::streamsize>(spoken.samples.size() * 2));
        }
        const std::string command =
            "sox -t raw -r 16000 -c 1 -b 16 -e signed " + raw + " " + wavPath;
        if (std::system(command.c_str()) != 0) return {};
    }
    return spoken;
}

} // namespace quenlith::testing
