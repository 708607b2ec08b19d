#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quenlith {

// quenlith-cli lookup [--kt DIR] [--dictionary FILE] [--codes] WORD...
// One line per word: the word, a tab, the proposed Target, a tab, the proposed Transcription;
// a word that is not found gives the word, a tab and "not found". `args` are the arguments
// after "lookup". Words arrive and leave as UTF-8; errors go to `err`. Asks nothing.
// Returns 0 when every word was looked up, 2 for arguments it does not understand or a KT file
// or dictionary that cannot be read (as the other commands do).
int runLookupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same with the KT folder used when --kt is not given.
int runLookupCommand(const std::vector<std::string>& args, const std::string& defaultKtFolder,
                     std::ostream& out, std::ostream& err);

extern const char* const kLookupUsage;

// The KT folder a command uses without --kt: the user's, as the window uses it; while that
// does not exist yet, the bundled one the window would copy on its first start, and `notice`
// then says so (for standard error).
std::string cliKtFolder(std::string* notice);

} // namespace quenlith
