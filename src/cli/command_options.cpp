/*
 * Turns the arguments after a command's name into a CommandLine, and reads the numbers and word
 * ranges some commands take. parseCommandLine walks the arguments once, left to right, so an
 * option with a value takes the argument right after it, whatever that argument looks like.
 */
#include "cli/command_options.h"

#include <algorithm>

namespace quenlith {

std::optional<std::string> CommandLine::value(std::string_view option) const {
    const auto it = values.find(option);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::span<const CommandOption> options,
                                            std::string* error, UnknownOptionNamed named) {
    CommandLine parsed;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (*arg == "--") { // what follows names files, even when it starts with -
            parsed.files.insert(parsed.files.end(), arg + 1, args.end());
            break;
        }
        if (*arg == "--help" || *arg == "-h") {
            parsed.help = true;
            return parsed;
        }
        // A lone "-" is shorter than two characters, so it lands among the files, as does anything
        // not starting with '-'.
        if (arg->size() < 2 || arg->front() != '-') {
            parsed.files.push_back(*arg);
            continue;
        }
        std::string_view name = *arg;
        std::optional<std::string> inlineValue;
        // Only a name starting "--" is split at '=', at its first '=': "--kt=a=b" gives "a=b",
        // while "-o=x" stays whole and is then unknown.
        if (const std::size_t eq = name.find('='); eq != std::string_view::npos && name[1] == '-') {
            inlineValue = std::string(name.substr(eq + 1));
            name = name.substr(0, eq);
        }
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CommandOption& o) { return o.name == name; });
        // A flag given a value ("--codes=1") is refused as unknown rather than having its value
        // dropped.
        if (option == options.end() || (!option->takesValue && inlineValue)) {
            *error = named == UnknownOptionNamed::InQuotes ? "unknown option '" + *arg + "'"
                                                           : "unknown option " + *arg;
            return std::nullopt;
        }
        if (!option->takesValue) {
            parsed.flags.emplace(name);
        } else if (inlineValue) {
            parsed.values.insert_or_assign(std::string(name), std::move(*inlineValue));
        } else if (arg + 1 != args.end()) {
            ++arg;
            parsed.values.insert_or_assign(std::string(name), *arg);
        } else {
            *error = std::string(name) + " needs a value";
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<int> wholeNumber(const std::string& text) {
    // Nine digits at most keeps the number below 1,000,000,000, inside int, so stoi cannot throw;
    // leading zeros pass ("007" gives 7).
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

std::optional<std::pair<int, int>> wordRange(const std::string& text) {
    // With no dash, substr(0, npos) is the whole text and last equals first: "4" gives (4,4),
    // "3-7" gives (3,7), and "7-3", "0-2", "3-" and "-3" give nullopt.
    const auto dash = text.find('-');
    const auto first = wholeNumber(text.substr(0, dash));
    const auto last = dash == std::string::npos ? first : wholeNumber(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    return std::pair{*first, *last};
}

} // namespace quenlith
