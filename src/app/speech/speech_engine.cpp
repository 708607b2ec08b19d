#include "app/speech/speech_engine.h"
#include "app/speech/speech_library/speech_library_parts.h"

#include "app/speech/arpabet.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fe.h>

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
    std::vector<std::pair<long long, long long>>
    align(const std::vector<std::int16_t>& samples, const std::vector<std::string>& words) override;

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

    // The clip's cepstra, computed once and aligned to every candidate; the decoder
    // normalises what it is given in place, so each pass is given a copy.
    std::vector<mfcc_t> cepstra, copy;
    std::vector<mfcc_t*> frames, copyFrames;

    void process() {
        copy = cepstra;
        copyFrames.resize(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i)
            copyFrames[i] = copy.data() + (frames[i] - cepstra.data());
        ps_process_cep(ps, copyFrames.data(), static_cast<int>(copyFrames.size()), FALSE, TRUE);
    }

    bool listen(const std::vector<std::int16_t>& samples) {
        fe_t* fe = ps_get_fe(ps);
        const auto width = static_cast<std::size_t>(fe_get_output_size(fe));
        if (fe_start_utt(fe) < 0) return false;
        const std::int16_t* in = samples.data();
        std::size_t left = samples.size();
        int32 count = 0;
        fe_process_frames(fe, nullptr, &left, nullptr, &count, nullptr);
        cepstra.assign((static_cast<std::size_t>(count) + 1) * width, 0);
        frames.resize(static_cast<std::size_t>(count) + 1);
        for (std::size_t i = 0; i < frames.size(); ++i)
            frames[i] = cepstra.data() + i * width;
        left = samples.size();
        if (fe_process_frames(fe, &in, &left, frames.data(), &count, nullptr) < 0) return false;
        int32 tail = 0;
        fe_end_utt(fe, frames[static_cast<std::size_t>(count)], &tail);
        frames.resize(static_cast<std::size_t>(count + tail));
        return !frames.empty();
    }

    // One pass of the search set on `samples` as they are (the aligner's stretches).
    bool decode(const std::vector<std::int16_t>& samples) {
        if (ps_start_utt(ps) < 0) return false;
        ps_process_raw(ps, samples.data(), samples.size(), FALSE, TRUE);
        return ps_end_utt(ps) >= 0;
    }

    // The acoustic score of `arpabet` said on the clip listened to (silence allowed around it).
    double score(const std::string& arpabet) {
        const std::string name = word(arpabet);
        if (name.empty()) return kNoScore;
        // A grammar of the one word, silence allowed around it (the search adds that).
        fsg_model_t* fsg = fsg_model_init("draft", ps_get_logmath(ps), 1.0F, 2);
        fsg->start_state = 0;
        fsg->final_state = 1;
        fsg_model_trans_add(fsg, 0, 1, 0, fsg_model_word_add(fsg, name.c_str()));
        const int set = ps_set_fsg(ps, "draft", fsg);
        fsg_model_free(fsg); // the search keeps its own reference
        if (set < 0 || ps_set_search(ps, "draft") < 0 || ps_start_utt(ps) < 0) return kNoScore;
        process();
        if (ps_end_utt(ps) < 0) return kNoScore;
        int32 score = 0;
        const char* hyp = ps_get_hyp(ps, &score);
        if (!hyp || name != hyp) return kNoScore;
        return static_cast<double>(score);
    }

    // The free phone loop on the clip listened to: the phones heard, silences left out.
    std::string loop() {
        if (!loopReady) {
            if (ps_set_allphone_file(ps, "loop", nullptr) < 0) return {};
            loopReady = true;
        }
        if (ps_set_search(ps, "loop") < 0 || ps_start_utt(ps) < 0) return {};
        process();
        if (ps_end_utt(ps) < 0) return {};
        int32 score = 0;
        const char* hyp = ps_get_hyp(ps, &score);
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
    // The beams are wider than the decoder's own: a one-word grammar is cheap to search, and
    // a narrow beam lost a Target now and then (no score at all) on a short clip.
    std::vector<std::string> arguments = {"-hmm",        modelFolder, "-dict",          "/dev/null",
                                          "-allphone_ci", "yes",      "-bestpath",      "no",
                                          "-remove_silence", "no",    "-remove_noise",  "no",
                                          "-cmn",         "batch",    "-beam",          "1e-80",
                                          "-pbeam",       "1e-80",    "-wbeam",         "1e-60"};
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
    if (samples.empty() || !decoder_->listen(samples)) return {};
    return decoder_->loop();
}

std::vector<RankedCandidate> PocketSphinxEngine::rank(const std::vector<std::int16_t>& samples,
                                                const std::vector<SpokenCandidate>& candidates,
                                                std::size_t keep, double loopCost) {
    std::vector<RankedCandidate> ranked;
    if (samples.empty()) return ranked;
    Decoder& d = *decoder_;
    if (!d.listen(samples)) return ranked;
    const auto align = [&](std::size_t i) {
        const double acoustic = d.score(candidates[i].arpabet);
        if (acoustic != kNoScore)
            ranked.push_back({static_cast<int>(i), candidates[i].arpabet,
                              acoustic - candidates[i].cost, acoustic});
    };
    const auto byScore = [](const RankedCandidate& a, const RankedCandidate& b) {
        return a.score > b.score;
    };
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].refines.empty()) align(i);
    // Then what refines the best of those.
    std::stable_sort(ranked.begin(), ranked.end(), byScore);
    std::vector<int> best;
    for (std::size_t i = 0; i < ranked.size() && i < kRefinedBest; ++i)
        best.push_back(ranked[i].index);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto& refines = candidates[i].refines;
        if (std::any_of(refines.begin(), refines.end(), [&](int from) {
                return std::find(best.begin(), best.end(), from) != best.end();
            }))
            align(i);
    }
    const std::string loop = d.loop();
    const bool listed = std::any_of(candidates.begin(), candidates.end(),
                                    [&](const SpokenCandidate& c) { return c.arpabet == loop; });
    if (!loop.empty() && !listed) {
        const double acoustic = d.score(loop);
        if (acoustic != kNoScore)
            ranked.push_back({-1, loop, acoustic - loopCost, acoustic});
    }
    std::stable_sort(ranked.begin(), ranked.end(), byScore);
    if (ranked.size() > keep) ranked.resize(keep);
    return ranked;
}

std::vector<std::pair<long long, long long>>
PocketSphinxEngine::align(const std::vector<std::int16_t>& samples,
                          const std::vector<std::string>& words) {
    std::vector<std::pair<long long, long long>> spans;
    if (samples.empty() || words.empty()) return spans;
    Decoder& d = *decoder_;
    std::vector<std::string> names;
    for (const std::string& arpabet : words) {
        names.push_back(d.word(arpabet));
        if (names.back().empty()) return spans;
    }
    // A grammar of the words in order, one state between each two. Silence is allowed before
    // the first word and after the last; between the words only on the second try: the
    // engine readily hears a word's weak end (a fricative's tail, a stop's release) as
    // silence, and the words of a stretch follow each other without a pause.
    const auto count = static_cast<int32>(names.size());
    const auto decodeGrammar = [&](bool pauses) {
        fsg_model_t* fsg = fsg_model_init("align", ps_get_logmath(d.ps), 1.0F, count + 1);
        fsg->start_state = 0;
        fsg->final_state = count;
        for (int32 i = 0; i < count; ++i)
            fsg_model_trans_add(fsg, i, i + 1, 0,
                                fsg_model_word_add(fsg, names[static_cast<std::size_t>(i)].c_str()));
        // A grammar that has silence of its own gets none added by the search.
        for (int32 state = 0; state <= count; ++state)
            if (pauses || state == 0 || state == count)
                fsg_model_add_silence(fsg, "<sil>", state, 1.0F);
        // The search reads its beams when it is made: wide ones for this search alone, as a
        // long stretch read quickly is pruned away before its last word otherwise.
        cmd_ln_t* config = ps_get_config(d.ps);
        const char* beams[] = {"-beam", "-pbeam", "-wbeam"};
        double kept[3];
        for (int i = 0; i < 3; ++i) {
            kept[i] = cmd_ln_float64_r(config, beams[i]);
            cmd_ln_set_float_r(config, beams[i], 1e-80);
        }
        const int set = ps_set_fsg(d.ps, "align", fsg);
        for (int i = 0; i < 3; ++i)
            cmd_ln_set_float_r(config, beams[i], kept[i]);
        fsg_model_free(fsg); // the search keeps its own reference
        int32 score = 0;
        return set >= 0 && ps_set_search(d.ps, "align") >= 0 && d.decode(samples) &&
               ps_get_hyp(d.ps, &score) != nullptr;
    };
    const int32 framesPerSecond = cmd_ln_int32_r(ps_get_config(d.ps), "-frate");
    for (const bool pauses : {false, true}) {
        spans.clear();
        if (!decodeGrammar(pauses)) continue;
        for (ps_seg_t* seg = ps_seg_iter(d.ps); seg; seg = ps_seg_next(seg)) {
            const char* word = ps_seg_word(seg);
            // Silences are left out.
            if (spans.size() >= names.size() || !word || names[spans.size()] != word) continue;
            int first = 0, last = 0;
            ps_seg_frames(seg, &first, &last);
            spans.emplace_back(1000LL * first / framesPerSecond,
                               1000LL * (last + 1) / framesPerSecond);
        }
        if (spans.size() == names.size()) return spans;
    }
    spans.clear();
    return spans;
}

} // namespace quenlith
