#include "app/speech/speech_engine.h"
#include "app/speech/speech_library/speech_library_parts.h"

#include "app/speech/arpabet.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>

namespace quenlith {

namespace {

constexpr double kNoScore = -std::numeric_limits<double>::infinity();

// Making and freeing decoders touches the library's shared state (its log, its argument
// tables): one thread at a time. Decoding itself runs in parallel, one decoder a thread.
std::mutex& setUpLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

// One PocketSphinx decoder over the US English model.
class PocketSphinxEngine final : public SpeechEngine {
  public:
    struct Decoder;
    explicit PocketSphinxEngine(std::unique_ptr<Decoder> decoder);
    ~PocketSphinxEngine() override;

    std::vector<RankedCandidate> rank(const std::vector<std::int16_t>& samples,
                                      const std::vector<SpokenCandidate>& candidates,
                                      std::size_t keep, double loopCost) override;
    std::string phoneLoop(const std::vector<std::int16_t>& samples) override;

  private:
    std::unique_ptr<Decoder> decoder_;
};

struct PocketSphinxEngine::Decoder {
    ps_decoder_t* ps = nullptr;
    std::map<std::string, std::string> wordOf; // ARPAbet -> the dictionary word spelt so
    bool loopReady = false;

    ~Decoder() {
        std::lock_guard guard(setUpLock());
        if (ps) ps_free(ps);
    }

    // The dictionary word pronounced `arpabet`, added on first use.
    std::string word(const std::string& arpabet) {
        const auto found = wordOf.find(arpabet);
        if (found != wordOf.end()) return found->second;
        std::string name = "w" + std::to_string(wordOf.size());
        if (ps_add_word(ps, name.c_str(), arpabet.c_str(), FALSE) < 0) name.clear();
        wordOf.emplace(arpabet, name);
        return name;
    }

    bool decode(const std::vector<std::int16_t>& samples) {
        if (ps_start_utt(ps) < 0) return false;
        ps_process_raw(ps, samples.data(), samples.size(), FALSE, TRUE);
        return ps_end_utt(ps) >= 0;
    }

    // The acoustic score of `arpabet` said on `samples` (silence allowed around it).
    double score(const std::vector<std::int16_t>& samples, const std::string& arpabet) {
        const std::string name = word(arpabet);
        if (name.empty()) return kNoScore;
        // A grammar of the one word, silence allowed around it (the search adds that).
        fsg_model_t* fsg = fsg_model_init("draft", ps_get_logmath(ps), 1.0F, 2);
        fsg->start_state = 0;
        fsg->final_state = 1;
        fsg_model_trans_add(fsg, 0, 1, 0, fsg_model_word_add(fsg, name.c_str()));
        const int set = ps_set_fsg(ps, "draft", fsg);
        fsg_model_free(fsg); // the search keeps its own reference
        if (set < 0 || ps_set_search(ps, "draft") < 0 || !decode(samples)) return kNoScore;
        int32 score = 0;
        const char* hyp = ps_get_hyp(ps, &score);
        if (!hyp || name != hyp) return kNoScore;
        return static_cast<double>(score);
    }
};

PocketSphinxEngine::PocketSphinxEngine(std::unique_ptr<Decoder> decoder)
    : decoder_(std::move(decoder)) {}
PocketSphinxEngine::~PocketSphinxEngine() = default;

// The engine over the model in `modelFolder`, whose files SpeechEngine::create has found.
SpeechEngine* createPocketSphinxEngine(const std::string& modelFolder, std::string* error) {
    // No dictionary and no language model: the words are the candidates, added per word.
    // The decoder's own silence removal would take a stop's closure or a weak fricative out
    // of a short clip before the candidates are aligned to it, and its noise removal and
    // normalisation learn from the clips before; each clip is normalised on its
    // own ("batch"), so that a word's draft does not depend on the words heard before it.
    std::vector<std::string> arguments = {"-hmm",        modelFolder, "-dict",          "/dev/null",
                                          "-allphone_ci", "yes",      "-bestpath",      "no",
                                          "-remove_silence", "no",    "-remove_noise",  "no",
                                          "-cmn",         "batch"};
    std::lock_guard guard(setUpLock());
    err_set_logfp(nullptr); // the library's progress log would go to standard error
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    cmd_ln_t* config = cmd_ln_parse_r(nullptr, ps_args(), static_cast<int32>(argv.size()),
                                      argv.data(), TRUE);
    if (!config) {
        if (error) *error = "The speech engine cannot be set up.";
        return nullptr;
    }
    auto decoder = std::make_unique<PocketSphinxEngine::Decoder>();
    decoder->ps = ps_init(config);
    cmd_ln_free_r(config); // the decoder keeps its own reference
    if (!decoder->ps) {
        if (error) *error = "The speech model in " + modelFolder + " cannot be loaded.";
        return nullptr;
    }
    return new PocketSphinxEngine(std::move(decoder));
}

std::string PocketSphinxEngine::phoneLoop(const std::vector<std::int16_t>& samples) {
    Decoder& d = *decoder_;
    if (!d.loopReady) {
        if (ps_set_allphone_file(d.ps, "loop", nullptr) < 0) return {};
        d.loopReady = true;
    }
    if (ps_set_search(d.ps, "loop") < 0 || !d.decode(samples)) return {};
    int32 score = 0;
    const char* hyp = ps_get_hyp(d.ps, &score);
    if (!hyp) return {};
    // Silences and noises left out, a phone heard twice in a row taken once.
    std::istringstream in(hyp);
    std::string phone, last, out;
    while (in >> phone) {
        if (!isArpabetPhone(phone) || phone == last) {
            if (!isArpabetPhone(phone)) last.clear();
            continue;
        }
        out += (out.empty() ? "" : " ") + phone;
        last = phone;
    }
    return out;
}

std::vector<RankedCandidate> PocketSphinxEngine::rank(const std::vector<std::int16_t>& samples,
                                                const std::vector<SpokenCandidate>& candidates,
                                                std::size_t keep, double loopCost) {
    std::vector<RankedCandidate> ranked;
    if (samples.empty()) return ranked;
    Decoder& d = *decoder_;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const double acoustic = d.score(samples, candidates[i].arpabet);
        if (acoustic == kNoScore) continue;
        ranked.push_back({static_cast<int>(i), candidates[i].arpabet,
                          acoustic - candidates[i].cost, acoustic});
    }
    const std::string loop = phoneLoop(samples);
    const bool listed = std::any_of(candidates.begin(), candidates.end(),
                                    [&](const SpokenCandidate& c) { return c.arpabet == loop; });
    if (!loop.empty() && !listed) {
        const double acoustic = d.score(samples, loop);
        if (acoustic != kNoScore)
            ranked.push_back({-1, loop, acoustic - loopCost, acoustic});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedCandidate& a, const RankedCandidate& b) {
                         return a.score > b.score;
                     });
    if (ranked.size() > keep) ranked.resize(keep);
    return ranked;
}

} // namespace quenlith
