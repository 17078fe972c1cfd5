#include "whole_file.h"

#include "file_descriptor.h"
#include "system_error_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace samplestat {

namespace {

// A failure: the system's error number, or a reason of our own when that is 0.
struct Failure {
    int error = 0;
    QString reason;
};

QString textOf(const Failure& failure) {
    return failure.reason.isEmpty() ? systemErrorText(failure.error) : failure.reason;
}

Failure lastError() { return {errno, {}}; }

// The file a save replaces: the target of a symbolic link rather than the link.
QByteArray targetOf(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    return QFile::encodeName(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

// Whether an existing target may be replaced, and the permissions it has (0 when it is new).
std::optional<Failure> checkTarget(const QByteArray& target, mode_t& mode) {
    struct stat status = {};
    if (::stat(target.constData(), &status) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(lastError());
    if (S_ISDIR(status.st_mode))
        return Failure{EISDIR, {}};
    if (!S_ISREG(status.st_mode))
        return Failure{0, QStringLiteral("это не обычный файл, а устройство или канал")};
    if (::access(target.constData(), W_OK) != 0)
        return lastError();
    mode = status.st_mode & 07777;
    return std::nullopt;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

QByteArray temporaryName(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + '.' +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// Where the program's open files have names: an unnamed file gets its name through them.
// A container or a chroot may not have /proc mounted.
bool openFilesHaveNames() { return ::access("/proc/self/fd", X_OK) == 0; }

// A file of the folder with no name yet, so that nothing is left behind if the program ends
// while it is written; or, where the file system has no such files or they could not be named,
// one with a temporary name.
FileDescriptor createTemporary(const QByteArray& target, QByteArray& named) {
    const QByteArray folder = target.left(std::max<qsizetype>(1, target.lastIndexOf('/')));
    if (openFilesHaveNames()) {
        FileDescriptor unnamed(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (unnamed.valid() || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return unnamed;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = temporaryName(target);
        FileDescriptor fd(::open(named.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666));
        if (fd.valid() || errno != EEXIST)
            return fd;
    }
    named.clear();
    return FileDescriptor(-1);
}

// Gives the unnamed file a temporary name in its folder.
bool linkTemporary(int fd, const QByteArray& target, QByteArray& named) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = temporaryName(target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, named.constData(), AT_SYMLINK_FOLLOW) ==
            0)
            return true;
        if (errno != EEXIST)
            break;
    }
    named.clear();
    return false;
}

std::optional<Failure> writeThrough(const QByteArray& target, const QByteArray& bytes,
                                    QByteArray& named) {
    mode_t mode = 0;
    if (auto refused = checkTarget(target, mode))
        return refused;
    FileDescriptor fd = createTemporary(target, named);
    if (!fd.valid())
        return lastError();
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0)
        return lastError();
    // What the file system holds now, counted again.
    struct stat written = {};
    if (::fstat(fd.get(), &written) != 0)
        return lastError();
    if (written.st_size != bytes.size())
        return Failure{0, QStringLiteral("на диск записано %1 байт из %2")
                              .arg(written.st_size)
                              .arg(bytes.size())};
    if (mode != 0)
        ::fchmod(fd.get(), mode); // as the old file had: a failure here loses no data
    if (named.isEmpty() && !linkTemporary(fd.get(), target, named))
        return lastError();
    if (!fd.close() || ::rename(named.constData(), target.constData()) != 0)
        return lastError();
    named.clear();
    return std::nullopt;
}

// The new name is on the disk once the folder is.
void syncFolderOf(const QByteArray& target) {
    const QByteArray folder = target.left(std::max<qsizetype>(1, target.lastIndexOf('/')));
    const FileDescriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

} // namespace

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    const QByteArray target = targetOf(path);
    QByteArray named;
    const std::optional<Failure> failure = writeThrough(target, bytes, named);
    if (!failure) {
        syncFolderOf(target);
        return {};
    }
    if (!named.isEmpty())
        ::unlink(named.constData());
    return textOf(*failure);
}

} // namespace samplestat
