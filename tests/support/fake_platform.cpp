/*
 * Implements the scripted fakes and the temporary world that tests run in. Message boxes and file
 * dialogs record each request, then answer from their queues front first, with a fixed default
 * once a queue is empty. FakeWorld points every OS folder into one temporary directory and builds
 * the program state on pointers to its own fake members.
 */
#include "support/fake_platform.h"

#include "core/file_util.h"
#include "kt/dictionary_file.h"

#include <QDir>
#include <QFile>
#include <fstream>
#include <sstream>

namespace quenlith::testing {

MessageAnswer FakeMessageBoxes::show(const MessageRequest& request) {
    shown.push_back(request);
    // With nothing queued, Yes answers yes/no boxes and Ok answers all others, so a test that
    // scripts nothing goes through every question.
    if (!answers.empty()) {
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return request.buttons == MessageButtons::YesNo ||
                   request.buttons == MessageButtons::YesNoCancel
               ? MessageAnswer::Yes
               : MessageAnswer::Ok;
}

std::vector<std::string> FakeMessageBoxes::texts() const {
    std::vector<std::string> result;
    for (const auto& request : shown)
        result.push_back(request.text);
    return result;
}

std::string FakeFileDialogs::openFile(const FileDialogRequest& request) {
    openRequests.push_back(request);
    // Returns an empty path when no answer is queued.
    if (openAnswers.empty()) return {};
    std::string answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::string FakeFileDialogs::saveFile(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    if (saveAnswers.empty()) return {};
    std::string answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

FakeWorld::FakeWorld() {
    const std::string base = root.path().toStdString() + "/";
    os.settingsPath = base + "config/quenlith/quenlith.set";
    os.ktFolder = base + "kt/";
    os.programFolder = base + "program/";
    os.bundled = base + "no-bundle/";
    os.dataFolder = base + "samples";
    os.demo = base + "demo/";
    os.current = base;

    // q is declared after the fakes it points to, so it is destroyed before them.
    q = std::make_unique<Quenlith>(Platform{.messages = &messages,
                                            .fileDialogs = &dialogs,
                                            .help = &help,
                                            .waiter = &waiter,
                                            .os = &os,
                                            .fonts = &fonts,
                                            .audio = &audio,
                                            .windows = &windows,
                                            .printer = &printer});
}

std::string FakeWorld::path(const std::string& relativePath) const {
    return root.path().toStdString() + "/" + relativePath;
}

std::string FakeWorld::write(const std::string& relativePath, const std::string& bytes) const {
    const std::string full = path(relativePath);
    // Creates any missing parent folders first; binary mode writes the bytes unchanged, with no
    // newline conversion.
    QDir().mkpath(QString::fromStdString(folderPart(full)));
    std::ofstream out(full, std::ios::binary);
    out << bytes;
    return full;
}

std::string FakeWorld::read(const std::string& fullPath) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(fullPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void FakeWorld::installShippedKtFolder() const {
    const QDir shipped(QStringLiteral(QUENLITH_SOURCE_DIR "/data/kt"));
    QDir().mkpath(QString::fromStdString(path("kt")));
    for (const QString& name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), QString::fromStdString(path("kt/")) + name);
}

void FakeWorld::useKtFolder() {
    // The first of data.loc's CRLF-ended lines names this world's data/ folder.
    write("kt/data.loc",
          path("data/") + "\r\n 1 \r\n 0 \r\n 3 \r\n" + std::string(35, '0') + "10\r\n");
    q->config.ktFolder = path("kt/");
}

bool loadEnglishDictionary(FakeWorld& world, const std::string& bytes) {
    Quenlith& q = *world.q;
    // The config, caption and file are set before the bytes are read, so they stay changed even
    // when reading fails and the previous dictionary table is kept.
    q.config.ktFolder = world.path("kt/");
    q.config.dictionaryFile = world.write("kt/USAEngli.qnd", bytes);
    q.form.dictionary.caption = "USAEnglish";
    q.config.linkingVowel = "I";
    q.config.ingEnding = "IN";
    auto read = readDictionaryFile(bytes, true);
    if (!read.ok()) return false;
    q.tables.dictionary = std::move(read->dictionary);
    q.tables.dictionary.loadedFrom = q.config.dictionaryFile;
    return true;
}

} // namespace quenlith::testing
