#include "bounded_read.h"

#include "file_descriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <future>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#if !defined(_WIN32) // the read itself is bounded_read_windows.cpp's there
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace samplestat {

namespace {

using Outcome = FileBytes::Outcome;

FileBytes failed(int error) { return {Outcome::Failed, {}, error}; }

#if !defined(_WIN32)
Outcome outcomeOfType(mode_t mode) {
    if (S_ISDIR(mode))
        return Outcome::Folder;
    return S_ISREG(mode) ? Outcome::Read : Outcome::NotARegularFile;
}

// The kernel's own file systems: their files say they are regular, but reading one may wait
// for ever (/proc/kmsg) or take what it reads away from the system.
bool isSystemFileSystem(int fd) {
    struct statfs system = {};
    if (::fstatfs(fd, &system) != 0)
        return false;
    switch (system.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case BPF_FS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC: return true;
    default: return false;
    }
}

// Reads up to one byte more than maxBytes, which tells a file that is too large.
FileBytes readAll(int fd, qsizetype maxBytes) {
    FileBytes result;
    // A buffer of a size the compiler knows, so that a fortified build checks each read.
    char chunk[64 * 1024];
    for (;;) {
        const qsizetype left = maxBytes + 1 - result.bytes.size();
        if (left <= 0)
            return {Outcome::TooLarge, {}, 0};
        const ssize_t got =
            ::read(fd, chunk, static_cast<size_t>(std::min<qsizetype>(left, sizeof chunk)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(errno);
        if (got == 0)
            return result;
        result.bytes.append(chunk, got);
    }
}

FileBytes readNow(const QByteArray& path, qsizetype maxBytes) {
    try {
        // A look by name first spares a device the open, which for some has effects of its
        // own; the descriptor's type is what counts.
        struct stat status = {};
        if (::stat(path.constData(), &status) != 0)
            return failed(errno);
        if (const Outcome type = outcomeOfType(status.st_mode); type != Outcome::Read)
            return {type, {}, 0};
        const FileDescriptor fd(
            ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!fd.valid())
            return failed(errno);
        if (::fstat(fd.get(), &status) != 0)
            return failed(errno);
        if (const Outcome type = outcomeOfType(status.st_mode); type != Outcome::Read)
            return {type, {}, 0};
        if (isSystemFileSystem(fd.get()))
            return {Outcome::SystemFile, {}, 0};
        if (status.st_size > maxBytes)
            return {Outcome::TooLarge, {}, 0};
        return readAll(fd.get(), maxBytes);
    } catch (const std::bad_alloc&) {
        return failed(ENOMEM);
    }
}
#endif

} // namespace

FileBytes readWithin(std::function<FileBytes()> read, std::chrono::milliseconds timeLimit) {
    // The promise lives as long as either side needs it: a read left behind still has one to
    // fulfil.
    auto promise = std::make_shared<std::promise<FileBytes>>();
    std::future<FileBytes> result = promise->get_future();
    try {
        std::thread([promise, read = std::move(read)] {
            try {
                promise->set_value(read());
            } catch (...) {
                promise->set_value(failed(ENOMEM));
            }
        }).detach();
    } catch (const std::system_error& error) {
        return failed(error.code().value());
    }
    if (result.wait_for(timeLimit) != std::future_status::ready)
        return {Outcome::TimedOut, {}, 0};
    return result.get();
}

#if !defined(_WIN32)
std::function<FileBytes()> fileReader(const QString& path, qsizetype maxBytes) {
    return [name = QFile::encodeName(path), maxBytes] { return readNow(name, maxBytes); };
}
#endif

FileBytes readFileBytes(const QString& path, qsizetype maxBytes,
                        std::chrono::milliseconds timeLimit) {
    return readWithin(fileReader(path, maxBytes), timeLimit);
}

BackgroundCall readFileBytesLater(const QString& path, qsizetype maxBytes,
                                  std::chrono::milliseconds timeLimit, QObject* context,
                                  std::function<void(FileBytes)> done) {
    return callInBackground<FileBytes>(
        fileReader(path, maxBytes), timeLimit, context,
        [done = std::move(done)](std::optional<FileBytes> read, CallEnding ending) {
            // A read that ended brings its bytes or its refusal; one that did not, none.
            if (read)
                done(std::move(*read));
            else if (ending == CallEnding::TimedOut)
                done({Outcome::TimedOut, {}, 0});
            else
                done(failed(EAGAIN));
        });
}

} // namespace samplestat
