#include "whole_file.h"

#include "file_descriptor.h"
#include "system_error_text.h"
#include "temporary_name.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <memory>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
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

QByteArray folderOf(const QByteArray& path) {
    return path.left(std::max<qsizetype>(1, path.lastIndexOf('/')));
}

QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// A write beyond the process's file size limit raises SIGXFSZ, which ends the process unless it
// is ignored; ignored, the write fails with EFBIG, which the save reports. No other signal can
// come from a save: it writes only a regular file it made itself (no pipe or socket, so no
// SIGPIPE) and maps nothing (so no SIGBUS). A disposition the program set itself stays.
void ignoreFileSizeLimitSignal() {
    static const bool ignored = [] {
        struct sigaction current = {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// Whether the kernel would follow the link at linkPath for this process: in a sticky folder that
// anyone may write to (/tmp), only links of the follower's own or the folder owner's are
// followed, so that no one can point another user's save at a file of their choice.
bool mayFollow(const QByteArray& linkPath, const struct stat& link) {
    if (link.st_uid == ::geteuid())
        return true;
    struct stat folder = {};
    if (::stat(folderOf(linkPath).constData(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || folder.st_uid == link.st_uid;
}

// The file a save replaces or makes: the end of the symbolic links path leads through, existing
// or not, as a text editor saves through a link. The link itself stays.
std::optional<Failure> followLinks(QByteArray& path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status = {};
        if (::lstat(path.constData(), &status) != 0)
            return errno == ENOENT ? std::nullopt : std::optional(lastError());
        if (!S_ISLNK(status.st_mode))
            return std::nullopt;
        if (!mayFollow(path, status))
            return Failure{EACCES, {}};
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), link, sizeof link);
        if (length < 0)
            return lastError();
        if (static_cast<size_t>(length) >= sizeof link)
            return Failure{ENAMETOOLONG, {}};
        const QByteArray to(link, length);
        path = to.startsWith('/') ? to : folderOf(path) + '/' + to;
    }
    return Failure{ELOOP, {}};
}

// Whether an existing target may be replaced; its status goes to existing.
std::optional<Failure> checkTarget(const QByteArray& target, std::optional<struct stat>& existing) {
    struct stat status = {};
    if (::stat(target.constData(), &status) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(lastError());
    if (S_ISDIR(status.st_mode))
        return Failure{EISDIR, {}};
    if (!S_ISREG(status.st_mode))
        return Failure{0, QStringLiteral("это не обычный файл, а устройство или канал")};
    if (::access(target.constData(), W_OK) != 0)
        return lastError();
    existing = status;
    return std::nullopt;
}

QString userName(uid_t uid) {
    struct passwd entry = {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("с номером %1").arg(uid);
}

QString groupName(gid_t gid) {
    struct group entry = {};
    struct group* found = nullptr;
    char buffer[4096];
    if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
        return QString::fromLocal8Bit(found->gr_name);
    return QStringLiteral("с номером %1").arg(gid);
}

// The new file gets the old one's owner and group, or the save is refused: a save that made
// another user's file the saver's would take it from them. Writing it in place instead would
// keep the owner but leave a damaged file where the save fails half-way.
std::optional<Failure> keepOwner(int fd, const struct stat& old) {
    struct stat made = {};
    if (::fstat(fd, &made) != 0)
        return lastError();
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid)
        return std::nullopt;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return std::nullopt;
    if (errno != EPERM)
        return lastError();
    if (made.st_uid != old.st_uid)
        return Failure{0, QStringLiteral("это файл пользователя «%1», а сохранение сделало бы "
                                         "его вашим; сохраните под другим именем")
                              .arg(userName(old.st_uid))};
    return Failure{0, QStringLiteral("файл принадлежит группе «%1», в которую вы не входите, а "
                                     "сохранение отдало бы его вашей; сохраните под другим именем")
                          .arg(groupName(old.st_gid))};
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

// A temporary of the target's that no save holds any more: one this user's program left when
// it ended in the middle of a save. A save holds its temporary locked from its making to the
// end, so a save in progress elsewhere keeps its own.
void removeIfAbandoned(const QByteArray& path) {
    const FileDescriptor fd(
        ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened = {};
    struct stat named = {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != ::geteuid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    // Still the file that was locked, not one put in its place meanwhile.
    if (::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        ::unlink(path.constData());
}

void removeAbandonedTemporaries(const QByteArray& target) {
    const QByteArray folder = folderOf(target);
    const QByteArray name = nameOf(target);
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.constData()), ::closedir);
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing.get()))
        if (entry->d_name[0] == '.' && isTemporaryNameFor(entry->d_name, name))
            removeIfAbandoned(folder + '/' + entry->d_name);
}

// Where the program's open files have names: an unnamed file gets its name through them.
// A container or a chroot may not have /proc mounted.
bool openFilesHaveNames() { return ::access("/proc/self/fd", X_OK) == 0; }

// A file of the folder with no name yet, so that nothing is left behind if the program ends
// while it is written; or, where the file system has no such files or they could not be named,
// one with a temporary name. Either is locked until the save ends.
FileDescriptor createTemporary(const QByteArray& target, QByteArray& named) {
    const QByteArray folder = folderOf(target);
    if (openFilesHaveNames()) {
        FileDescriptor unnamed(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (unnamed.valid()) {
            ::flock(unnamed.get(), LOCK_EX);
            return unnamed;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return unnamed;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = folder + '/' + temporaryNameFor(nameOf(target));
        FileDescriptor fd(::open(named.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666));
        if (fd.valid()) {
            ::flock(fd.get(), LOCK_EX);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    named.clear();
    return FileDescriptor(-1);
}

// Gives the unnamed file a temporary name in its folder.
bool linkTemporary(int fd, const QByteArray& target, QByteArray& named) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = folderOf(target) + '/' + temporaryNameFor(nameOf(target));
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, named.constData(), AT_SYMLINK_FOLLOW) ==
            0)
            return true;
        if (errno != EEXIST)
            break;
    }
    named.clear();
    return false;
}

// The new name is on the disk once the folder is. A folder this user may write to but not
// read cannot be opened for it, and some file systems cannot sync a folder: there the name is
// as safe as the file system makes it.
std::optional<Failure> syncFolderOf(const QByteArray& target) {
    const FileDescriptor fd(
        ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid() || ::fsync(fd.get()) == 0 || errno == EINVAL || errno == EROFS ||
        errno == EOPNOTSUPP)
        return std::nullopt;
    return Failure{0, QStringLiteral("файл заменён, но его новое имя, возможно, не записано на "
                                     "диск: %1")
                          .arg(systemErrorText(errno))};
}

std::optional<Failure> writeThrough(const QByteArray& target, const QByteArray& bytes,
                                    QByteArray& named) {
    std::optional<struct stat> existing;
    if (auto refused = checkTarget(target, existing))
        return refused;
    removeAbandonedTemporaries(target);
    FileDescriptor fd = createTemporary(target, named);
    if (!fd.valid())
        return lastError();
    if (existing) {
        if (auto refused = keepOwner(fd.get(), *existing))
            return refused;
        // The old file's permissions, but never the bits that run a program as its owner or
        // group: a replaced file is a new one.
        if (::fchmod(fd.get(), existing->st_mode & 0777) != 0)
            return lastError();
    }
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
    if (named.isEmpty() && !linkTemporary(fd.get(), target, named))
        return lastError();
    // The lock stays with a second descriptor until the temporary has the target's name, while
    // the first is closed before: a close that fails tells of a write that failed (NFS).
    const FileDescriptor lock(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (!fd.close() || ::rename(named.constData(), target.constData()) != 0)
        return lastError();
    named.clear();
    return syncFolderOf(target);
}

} // namespace

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    ignoreFileSizeLimitSignal();
    QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    QByteArray named;
    std::optional<Failure> failure = followLinks(target);
    if (!failure)
        failure = writeThrough(target, bytes, named);
    if (!failure)
        return {};
    if (!named.isEmpty())
        ::unlink(named.constData());
    return textOf(*failure);
}

} // namespace samplestat
