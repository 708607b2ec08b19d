#include "core/file_util.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quenlith {

namespace {

QString qtPath(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

void setError(std::string* error, const QString& text) {
    if (error) *error = text.toStdString();
}

bool writeAll(QFileDevice& file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const qint64 written =
            file.write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool syncToDisk(QFile& file) {
    if (!file.flush()) return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::size_t lastSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}

} // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string* error) {
    QFile file(qtPath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    QSaveFile file(qtPath(path));
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (!writeAll(file, bytes)) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    // commit() syncs the temporary file and renames it over `path`.
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool writeFileDurably(const std::string& path, std::string_view bytes, std::string* error) {
    QFile file(qtPath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(error, file.errorString());
        return false;
    }
    if (!writeAll(file, bytes) || !syncToDisk(file)) {
        setError(error, file.errorString());
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

std::string resolveKtPath(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(path), ec)) return path;
    const std::string name = fileNamePart(path);
    if (name.empty()) return path;
    const std::string folder = folderPart(path);
    std::filesystem::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
    if (ec) return path;
    std::string match;
    int matches = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return path;
        const std::string entry = it->path().filename().string();
        if (equalIgnoringAsciiCase(entry, name)) {
            match = entry;
            ++matches;
        }
    }
    // Two candidates (data.loc and DATA.LOC) leave no safe choice.
    return matches == 1 ? folder + match : path;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(std::filesystem::path(path), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool folderExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(path), ec);
}

std::string fileNamePart(std::string_view path) {
    const std::size_t cut = lastSeparator(path);
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string folderPart(std::string_view path) {
    const std::size_t cut = lastSeparator(path);
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

char folderSeparator() {
#ifdef Q_OS_WIN
    return '\\';
#else
    return '/';
#endif
}

std::string withTrailingSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += folderSeparator();
    return folder;
}

} // namespace quenlith
