#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenlith {

// One option a command takes: its name as typed ("--kt", "-o") and whether a value follows it
// ("--kt DIR" or "--kt=DIR"). What it means is told in the command's usage text.
struct CommandOption {
    std::string_view name;
    bool takesValue = false;
};

// A command's arguments, sorted: the last value given for each option with a value, the
// flags given, and the rest (files, words) in their order.
struct CommandLine {
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;
    std::vector<std::string> files;
    bool help = false; // --help or -h: the command prints its usage and does nothing else

    bool has(std::string_view option) const {
        return values.count(option) > 0 || flags.count(option) > 0;
    }
    std::optional<std::string> value(std::string_view option) const;
};

// How a command's messages name an argument it does not know: as typed ("unknown option --x")
// or in single quotes ("unknown option '--x'"), for a command whose messages always quoted it.
enum class UnknownOptionNamed { AsTyped, InQuotes };

// Parses the arguments after a command's name against its table of options, the same way for
// every command: an option with a value takes the next argument whatever it starts with, or
// the text after '=' in "--name=value"; an option given twice keeps its last value; "--" ends
// the options, so that a file may start with '-'; "-" alone is a file (standard input).
// --help and -h stop the parsing with `help` set. On a wrong argument, nullopt and `error`
// says what was wrong ("--kt needs a value", "unknown option --x"), without a prefix: each
// command words its messages its own way; `named` says how an unknown argument is quoted.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::span<const CommandOption> options,
                                            std::string* error,
                                            UnknownOptionNamed named = UnknownOptionNamed::AsTyped);

// A whole number as typed (digits only, at most nine of them); nullopt for anything else.
std::optional<int> wholeNumber(const std::string& text);

// The words numbered N to M, typed "N-M" (or "N" for that word alone), with 1 <= N <= M;
// nullopt for anything else.
std::optional<std::pair<int, int>> wordRange(const std::string& text);

} // namespace quenlith
