/*
 * Converts between Path bytes and QString through UTF-8. pathFromQt takes the direct route when
 * the text holds no U+FFFD. Otherwise it rebuilds the path one step at a time. Each step that
 * holds U+FFFD is swapped for the one entry of the folder resolved so far that Qt spells the same
 * way.
 */
#include "core/qt_path.h"

#include <QStringList>
#include <system_error>
#include <vector>

namespace quenlith {

QString qtPathString(const Path& path) {
    return QString::fromUtf8(path.bytes().data(), static_cast<qsizetype>(path.bytes().size()));
}

Path pathFromQt(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter)) return Path(path.toUtf8().toStdString());
    std::string resolved;
    const QStringList steps = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (i > 0) resolved += '/';
        const QString& step = steps[i];
        std::string stepBytes = step.toUtf8().toStdString();
        if (step.contains(QChar::ReplacementCharacter)) {
            std::error_code ec;
            const std::filesystem::path folder =
                resolved.empty() ? std::filesystem::path(".") : Path(resolved).toFilesystem();
            std::vector<std::string> matches;
            for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
                 it.increment(ec)) {
                const Path name = Path::fromFilesystem(it->path().filename());
                if (qtPathString(name) == step) matches.push_back(name.bytes());
            }
            // With no match or several, or a listing that failed, the step keeps its re-encoded
            // bytes, so the path names nothing rather than a guessed file.
            if (matches.size() == 1) stepBytes = matches.front();
        }
        resolved += stepBytes;
    }
    return Path(resolved);
}

} // namespace quenlith
