#pragma once

#include <string>

namespace quenlith {

struct Quenlith;

// File > Export...: the sample as a CSV table, a Praat TextGrid, an ELAN document or a CHAT
// transcript, by the type of the file chosen in the save dialog. The word on show is stored
// first, as Save stores it; the sample itself does not change.
void exportCommand(Quenlith& q);

// File > Import Segments from TextGrid...: the words' segments from the first interval tier
// of a chosen TextGrid, its labelled intervals paired in order with the words by Gloss (as
// quenlith-cli segment --textgrid pairs them). What pairs with no word is listed; nothing
// changes when no interval pairs. The segments belong to the sample's recording, or to the
// one open when the sample has none yet; they are saved with the sample.
void importSegmentsCommand(Quenlith& q);

// Now, as xsd:dateTime with the local offset ("2026-12-14T21:13:53+01:00").
std::string currentDateTime();

} // namespace quenlith
