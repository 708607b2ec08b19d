/*
 * Answers quenlith-cli lookup. The four-argument runLookupCommand loads the KT folder's data,
 * dictionary catalogue and Spanish symbol list into a headless Quenlith, switches to the
 * dictionary --dictionary names if given, and then reads the dictionary. It prints each word's
 * proposed Target and Transcription. The two-argument overload finds the default folder through
 * cliKtFolder, which the other commands use too, decides whether to show its notice and hands
 * over.
 */
#include "cli/lookup_cli.h"

#include "app/dictionary/load_dictionary.h"
#include "kt/sample_export.h"

#include "app/dictionary/lookup.h"
#include "app/headless_platform.h"
#include "app/quenlith.h"
#include "app/settings/settings.h"
#include "app/startup/startup.h"
#include "cli/command_options.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "kt/dictionary_file.h"
#include "phonetic/ipa_map.h"
#include "phonetic/notation.h"

#include <QStandardPaths>
#include <QString>
#include <filesystem>
#include <iostream>
#include <optional>

namespace quenlith {

const char* const kLookupUsage =
    "Usage: quenlith-cli lookup [--kt DIR] [--dictionary FILE] [--codes] WORD...\n"
    "\n"
    "Proposes the Target and Transcription of each WORD as the dictionary button does.\n"
    "Prints one line per word: the word, a tab, the Target, a tab, the Transcription;\n"
    "or the word, a tab and \"not found\".\n"
    "\n"
    "  --kt DIR          KT's folder (default: the user's KT folder); its data.loc and\n"
    "                    quen.dct name the active dictionary\n"
    "  --dictionary FILE look words up in this .qnd file instead\n"
    "  --codes           print phonetic codes as two-digit hex numbers, not IPA\n";

namespace {

constexpr int kFailed = 2;

// An empty dictionary leaves q.config.dictionaryFile as loading the KT folder set it.
struct LookupOptions {
    std::string ktFolder;
    std::string dictionary;
    bool codes = false;
    std::vector<std::string> words;
};

// Prints a Target or Transcription as codes or IPA, whichever --codes picks.
std::string shown(const std::string& codes, bool asCodes) {
    return phoneticText(codes, asCodes ? PhoneticStyle::Codes : PhoneticStyle::Ipa);
}

// Takes the dictionary's catalogue row, as choosing it in the settings dialog would, so that
// its vowel, ing and short name (which decides usaActive) apply.
void useDictionary(Quenlith& q, const std::string& path) {
    // The path is kept even when the catalogue has no row for it; the vowel and ing settings then
    // stay as they were.
    q.config.dictionaryFile = path;
    const int row = catalogRowFor(q.tables.catalog, q.config.ktFolder, q.config.dictionaryFile);
    if (row < 0) return;
    q.config.dictionaryRow = row;
    const CatalogRow& active = q.tables.catalog[static_cast<std::size_t>(row)];
    // Set before the vowel and ing are converted, since usaActive reads the short name.
    q.form.dictionary.caption = active.dictionaryName.substr(0, 10);
    q.config.linkingVowel = convertDictionaryNotation(active.vowel, usaActive(q));
    q.config.ingEnding = convertDictionaryNotation(active.ing, usaActive(q));
}

// lookup's messages have always quoted an option they do not know.
std::optional<CommandLine> parseLookupArguments(const std::vector<std::string>& args,
                                                std::string* error) {
    static constexpr CommandOption kOptions[] = {
        {"--kt", true}, {"--dictionary", true}, {"--codes"}};
    return parseCommandLine(args, kOptions, error, UnknownOptionNamed::InQuotes);
}

} // namespace

std::string cliKtFolder(std::string* notice) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const std::string user = base.toLocal8Bit().toStdString() + "/quenlith/kt/";
    // The user's folder wins whenever it exists, even when it holds no quen.cds.
    if (folderExists(user)) return user;
    // Installed as <prefix>/bin/quenlith-cli beside <prefix>/share/quenlith/kt, as the build
    // tree is too; else a system data folder.
    std::vector<std::string> candidates;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the program's own path cannot be read, this candidate is simply left out.
    if (!ec) candidates.push_back((exe.parent_path() / "../share/quenlith/kt/").string());
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                   QStringLiteral("quenlith/kt"), QStandardPaths::LocateDirectory))
        candidates.push_back(folder.toLocal8Bit().toStdString() + "/");
    // The first candidate that exists and holds quen.cds is taken. With none, the user's folder is
    // returned even though it is missing, so a later read names it in its error.
    for (const std::string& candidate : candidates) {
        const std::string bundled = absolutePath(candidate);
        if (!folderExists(bundled) || !fileExists(bundled + "quen.cds")) continue;
        if (notice)
            *notice = "no KT folder at " + user + " yet; using the bundled KT folder " + bundled;
        return bundled;
    }
    return user;
}

int runLookupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The folder is found before the arguments are parsed, as the overload below needs it either
    // way; the notice is held back until the parse decides.
    std::string notice;
    const std::string folder = cliKtFolder(&notice);
    std::string error;
    // Only for a lookup that goes on without --kt: wrong arguments get their message alone.
    const auto parsed = parseLookupArguments(args, &error);
    if (!notice.empty() && parsed && !parsed->has("--kt"))
        err << "quenlith-cli: " << notice << "\n";
    // The arguments are parsed a second time there, and that parse reports any error.
    return runLookupCommand(args, folder, out, err);
}

int runLookupCommand(const std::vector<std::string>& args, const std::string& defaultKtFolder,
                     std::ostream& out, std::ostream& err) {
    std::string error;
    const auto parsed = parseLookupArguments(args, &error);
    if (!parsed) {
        err << "quenlith-cli lookup: " << error << "\n" << kLookupUsage;
        return kFailed;
    }
    if (parsed->help) {
        out << kLookupUsage;
        return 0;
    }
    LookupOptions options;
    options.ktFolder = parsed->value("--kt").value_or(defaultKtFolder);
    options.dictionary = parsed->value("--dictionary").value_or("");
    options.codes = parsed->has("--codes");
    options.words = parsed->files;
    if (options.words.empty()) {
        err << "quenlith-cli lookup: no word to look up\n" << kLookupUsage;
        return kFailed;
    }

    Quenlith q{headlessPlatform()};
    // Both paths from the root, so that "--kt kt --dictionary kt/Spanish.qnd" finds the
    // dictionary's catalogue row (and with it Spanish and its vowel rules).
    q.config.ktFolder = withTrailingSeparator(absolutePath(options.ktFolder));
    // The first step that fails stops the chain and leaves its reason in error.
    if (!loadDataLoc(q, &error) || !loadDictionaryCatalog(q, &error) ||
        !readSpanishSymbolList(q, &error)) {
        err << "quenlith-cli lookup: the KT folder " << q.config.ktFolder
            << " cannot be used: " << error << " (give KT's folder with --kt DIR)\n";
        return kFailed;
    }
    if (!options.dictionary.empty()) useDictionary(q, absolutePath(options.dictionary));

    const std::string path = resolveKtPath(q.config.dictionaryFile);
    auto bytes = readWholeFile(path, &error, kMaxDictionaryFileBytes);
    if (!bytes) {
        err << "quenlith-cli lookup: the dictionary " << path << " cannot be read: " << error
            << "\n";
        return kFailed;
    }
    // Read only after useDictionary has set the configuration that spanishActive is asked of.
    auto read = readDictionaryBytes(std::move(*bytes), !spanishActive(q.config));
    if (!read) {
        err << "quenlith-cli lookup: the dictionary " << path;
        if (read.error().line > 0) err << ", line " << read.error().line;
        err << ": " << read.error().message << "\n";
        return kFailed;
    }
    // Too many entries is a warning, not a failure: the first kMaxDictionaryEntries are used and
    // the lookup goes on.
    if (read->cutAtLimit)
        err << "quenlith-cli lookup: " << path << " holds more than " << kMaxDictionaryEntries
            << " entries; only the first " << kMaxDictionaryEntries << " are used\n";
    q.tables.dictionary = std::move(read->dictionary);

    for (const std::string& word : options.words) {
        bool refused = false;
        // A word encode1252 refuses is printed "not found" without a lookup. A word not found is
        // no error, so the status stays 0.
        const std::string gloss = encode1252(utf16FromUtf8(word), &refused);
        const TargetProposal proposal = refused ? TargetProposal{} : proposeTarget(q, gloss);
        if (!proposal.found)
            out << word << "\tnot found\n";
        else
            out << word << '\t' << shown(proposal.target, options.codes) << '\t'
                << shown(proposal.transcription, options.codes) << '\n';
    }
    return 0;
}

} // namespace quenlith
