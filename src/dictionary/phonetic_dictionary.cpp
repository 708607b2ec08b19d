#include "dictionary/phonetic_dictionary.h"

#include "app/quenlith.h"
#include "core/cp1252.h"

namespace quenlith {

bool spanishActive(const Quenlith& q) {
    return toLower1252(q.DicName) == toLower1252(q.KTDir + "Spanish.qnd");
}

// PENDING: replaced by the dictionary loader.
void LoadDictionary(Quenlith&) {}

} // namespace quenlith
