#pragma once

namespace quenlith {

struct Quenlith;

void addWord(Quenlith& q);
void insertWord(Quenlith& q);
void deleteWord(Quenlith& q); // marks or restores
void mergeWordWithNext(Quenlith& q);
void copyTargetToTranscription(Quenlith& q); // targettotrans
void copyTranscriptionToTarget(Quenlith& q); // transtotarget

} // namespace quenlith
