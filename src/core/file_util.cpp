#include "core/file_util.h"

#include "core/text_types.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quenlith {

namespace {

#ifdef Q_OS_WIN
QString qtPath(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

void setError(std::string* error, const QString& text) {
    if (error) *error = text.toStdString();
}
#endif

#ifdef Q_OS_WIN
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
#endif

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

// "1 MB", "64 MB", or bytes below a megabyte.
std::string tooLargeReason(std::size_t maxBytes) {
    const std::string size = maxBytes >= (1u << 20)
                                 ? std::to_string(maxBytes >> 20) + " MB"
                                 : std::to_string(maxBytes) + " bytes";
    return "it is larger than " + size + ", more than a file of this kind can hold";
}

} // namespace

#ifdef Q_OS_WIN

std::optional<std::string> readWholeFile(const std::string& path, std::string* error,
                                         std::size_t maxBytes) {
    QFile file(qtPath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    if (file.isSequential()) {
        setError(error, QStringLiteral("it is not a regular file"));
        return std::nullopt;
    }
    if (static_cast<std::size_t>(file.size()) > maxBytes) {
        setError(error, QString::fromStdString(tooLargeReason(maxBytes)));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

#endif

#ifndef Q_OS_WIN

namespace {

std::string systemReason(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// Why a link should not be followed, or nothing when it may be. The kernel follows a link in a
// sticky folder that anyone may write to (like /tmp) only for the link's owner or the folder's
// owner, so that a link planted there by another user cannot point a save at the saver's own
// files. The writer resolves links itself, so it applies the same rule.
std::optional<std::string> plantedLinkReason(const std::string& link, const struct stat& info) {
    const std::string folder = folderPart(link);
    struct stat folderInfo {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &folderInfo) != 0) return std::nullopt;
    const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    if (!shared || info.st_uid == ::geteuid() || info.st_uid == folderInfo.st_uid)
        return std::nullopt;
    return "it is a link made by another user in a folder anyone may write to, so it is not "
           "followed; save under another name";
}

// Where a write to `path` must land: a link is followed to the file it names (hops resolved
// against the link's own folder), so the link stays a link and readers through it see the
// new bytes.
std::optional<std::string> followLinks(std::string path, std::string* error) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        if (auto reason = plantedLinkReason(path, info)) {
            // A later hop is named: the reader knows only the first.
            if (error) *error = hop == 0 ? *reason : path + ": " + *reason;
            return std::nullopt;
        }
        std::error_code ec;
        const std::filesystem::path link = std::filesystem::read_symlink(path, ec);
        if (ec) {
            if (error) *error = ec.message();
            return std::nullopt;
        }
        path = link.is_absolute() ? link.string() : folderPart(path) + link.string();
    }
    if (error) *error = systemReason(ELOOP);
    return std::nullopt;
}

// Why a file of this kind is not read as a file, or nothing for a regular file.
std::optional<std::string> kindReason(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a regular file";
}

// A folder that refuses the temporary file is named: "Permission denied" alone does not say
// that the folder, not the file, is the problem.
std::string folderReason(const std::string& folder, int code) {
    if (code != EACCES && code != EPERM && code != EROFS) return systemReason(code);
    const std::string name = folder.empty() ? std::string(".") : folder;
    return "the folder " + name + " cannot be written to: " + systemReason(code);
}

bool writeAllTo(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        // A write that stores nothing would loop for ever; treat it as a full disk.
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string* error,
                                         std::size_t maxBytes) {
    auto fail = [error](const std::string& reason) -> std::optional<std::string> {
        if (error) *error = reason;
        return std::nullopt;
    };
    // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(systemReason(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(systemReason(errno));
    if (auto reason = kindReason(info.st_mode)) return fail(*reason);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return fail(tooLargeReason(maxBytes));

    // The size is only a hint (a file may grow while it is read, or report none at all).
    // Read straight into the buffer: a file that is as large as it says takes one read(),
    // and the one more byte asked for tells that it has ended.
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > maxBytes) return fail(tooLargeReason(maxBytes));
            bytes.resize(std::min(used + 65536, maxBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(systemReason(errno));
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > maxBytes) return fail(tooLargeReason(maxBytes));
    bytes.resize(used);
    return bytes;
}

std::optional<std::string> notARegularFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return systemReason(errno);
    return kindReason(info.st_mode);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    const auto target = followLinks(path, error);
    if (!target) return false;

    // Whatever is replaced keeps its permissions; a new file gets the usual ones (umask).
    mode_t mode = 0666;
    struct stat info {};
    if (::stat(target->c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
        // Refused even for root, who could write it anyway: the owner marked it read-only.
        if ((info.st_mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0)
            return fail("the file is read-only");
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(systemReason(errno));
    }

    // The temporary file sits beside the target, so the rename cannot cross file systems.
    // O_EXCL with O_NOFOLLOW: a name planted there (a link to another file) is never opened.
    const std::string folder = folderPart(*target);
    const std::string base = fileNamePart(*target);
    std::string tempPath;
    int fd = -1;
    std::random_device random;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        tempPath = folder + "." + base + "." + suffix + ".tmp";
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return fail(folderReason(folder, errno));
    }
    if (fd < 0) return fail("no temporary file could be created beside it");

    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return fail(systemReason(code));
    };
    // A file in a folder shared by a group keeps its group, so that colleagues keep their
    // access; where the group cannot be given (not a member), the write goes on with ours.
    // The group comes first: changing it may clear the set-id bits the mode then restores.
    if (info.st_mode != 0 && ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0) {
        // Not a member of the file's group: the file takes ours.
    }
    // The umask may have narrowed the mode of a file that is being replaced.
    if (info.st_mode != 0 && ::fchmod(fd, mode) != 0) return abandon(errno);
    // Every step is checked: a short write (full disk, file size limit) or a failed sync
    // leaves the old file in place.
    if (!writeAllTo(fd, bytes)) return abandon(errno);
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(tempPath.c_str());
        return fail(systemReason(code));
    }
    if (::rename(tempPath.c_str(), target->c_str()) != 0) {
        const int code = errno;
        ::unlink(tempPath.c_str());
        return fail(systemReason(code));
    }
    // Makes the rename itself durable; the data are already safe, so a failure here is moot.
    const int dirFd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

#else

std::optional<std::string> notARegularFile(const std::string& path) {
    const QFileInfo info(qtPath(path));
    if (!info.exists()) return std::string("No such file or directory");
    if (info.isDir()) return std::string("it is a folder, not a file");
    if (!info.isFile()) return std::string("it is not a regular file");
    return std::nullopt;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    QSaveFile file(qtPath(path));
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    // commit() alone may report success after its last flush failed; check the flush first.
    if (!writeAll(file, bytes) || !file.flush()) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

#endif

std::string resolveKtPath(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(Path(path).toFilesystem(), ec)) return path;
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
    const auto status = std::filesystem::status(Path(path).toFilesystem(), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool fileReadable(const std::string& path) {
    const std::filesystem::path file = Path(path).toFilesystem();
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::ifstream(file).is_open();
}

bool folderExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(Path(path).toFilesystem(), ec);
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

std::string absolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

std::string joinPath(const std::string& folder, std::string_view name) {
    return withTrailingSeparator(folder) + std::string(name);
}

bool copyMissingFiles(const std::string& source, const std::string& target, std::string* error) {
    namespace fs = std::filesystem;
    const auto fail = [&](const std::string& what, const std::error_code& ec) {
        if (error) *error = what + ": " + ec.message();
        return false;
    };
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) return fail(target + " could not be made", ec);
    fs::directory_iterator entries(source, ec);
    if (ec) return fail(source + " could not be read", ec);
    for (const fs::directory_entry& entry : entries) {
        if (!entry.is_regular_file(ec)) continue;
        const fs::path to = fs::path(target) / entry.path().filename();
        if (fs::exists(to, ec)) continue;
        if (!fs::copy_file(entry.path(), to, ec))
            return fail(entry.path().filename().string() + " could not be copied", ec);
        fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    return true;
}

} // namespace quenlith
