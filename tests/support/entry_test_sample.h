#pragma once

#include "app/entry/entry_display.h"
#include "app/quenlith.h"

#include <string>
#include <vector>

namespace quenlith::testing {

inline const std::string kRequired =
    "You must enter data in the Gloss, Target, and\rTranscription Fields";
inline const std::string kDiacriticTarget = "Use only one diacritic per segment in your Target";

// The five fields of two entries agree (snapshots aside).
inline bool sameFields(const WordEntry& a, const WordEntry& b) {
    return a.gloss == b.gloss && a.target == b.target && a.transcription == b.transcription &&
           a.code == b.code && a.remark == b.remark;
}

inline WordEntry word(std::string gloss, std::string target, std::string transcription,
                      std::string code = {}, std::string remark = {}) {
    WordEntry entry;
    entry.gloss = std::move(gloss);
    entry.target = std::move(target);
    entry.transcription = std::move(transcription);
    entry.code = std::move(code);
    entry.remark = std::move(remark);
    return entry;
}

// A sample as opening a file leaves it: entries with snapshots, one Gloss row per entry, the
// count label, and entry `shown` on show.
inline void loadSample(Quenlith& q, const std::vector<WordEntry>& words, int shown = 0) {
    q.form.gloss.rows.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        WordEntry& entry = q.sample.entries[i];
        entry = words[i];
        entry.snapshot = entry.joined();
        q.form.gloss.rows.push_back(entry.gloss);
    }
    q.sample.lastIndex = static_cast<int>(words.size()) - 1;
    q.sample.currentIndex = shown;
    q.form.wordCount.caption = "of " + std::to_string(words.size());
    showEntry(q, shown);
}

// `count` complete words named w1, w2, ...
inline std::vector<WordEntry> numberedWords(int count) {
    std::vector<WordEntry> words;
    for (int i = 1; i <= count; ++i)
        words.push_back(word("w" + std::to_string(i), "t" + std::to_string(i),
                             "s" + std::to_string(i), "", "r" + std::to_string(i)));
    return words;
}

inline void setFields(Quenlith& q, const WordEntry& shown) {
    q.form.gloss.text = shown.gloss;
    q.form.target.text = shown.target;
    q.form.transcription.text = shown.transcription;
    q.form.code.text = shown.code;
    q.form.remark.text = shown.remark;
}

// Makes the Spanish dictionary the active one.
inline void activateSpanish(Quenlith& q) {
    q.config.ktFolder = "/kt/";
    q.config.dictionaryFile = q.config.ktFolder + "Spanish.qnd";
}

} // namespace quenlith::testing
