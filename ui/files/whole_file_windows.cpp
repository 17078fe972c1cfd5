// The whole-or-refused save on Windows: the bytes go to a new file in the target's folder, are
// flushed to the disk and counted there, and the new file then takes the target's name in one
// step (a rename within the volume, itself written through), so that any failure leaves an
// existing file as it was and no new file beside it.
#include "whole_file.h"

#include "system_error_text.h"
#include "windows_error.h"
#include "windows_handle.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

namespace samplestat {

namespace {

// A failure: the error number, or a reason of our own when that is 0.
struct Failure {
    int error = 0;
    QString reason;
};

QString textOf(const Failure& failure) {
    return failure.reason.isEmpty() ? systemErrorText(failure.error) : failure.reason;
}

Failure lastError() { return {lastErrorNumber(), {}}; }

std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The file a save replaces: the target of a symbolic link rather than the link.
QString targetOf(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Whether an existing target may be replaced: a file on a disk that is not read-only.
std::optional<Failure> checkTarget(const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? std::nullopt
                                             : std::optional(Failure{errorNumberOf(error), {}});
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Failure{EISDIR, {}};
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return Failure{EACCES, {}};
    // Opened for nothing but its type: a device or a pipe answers to a name too.
    const WindowsHandle existing(
        CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (existing.valid() && GetFileType(existing.get()) != FILE_TYPE_DISK)
        return Failure{0, QStringLiteral("это не обычный файл, а устройство или канал")};
    return std::nullopt;
}

bool writeAll(HANDLE file, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    constexpr qsizetype Chunk = 1 << 20;
    while (left > 0) {
        DWORD written = 0;
        const auto size = static_cast<DWORD>(std::min(left, Chunk));
        if (WriteFile(file, next, size, &written, nullptr) == 0)
            return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

QString temporaryName(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

// A new file of the target's folder under a temporary name, open for writing alone.
WindowsHandle createTemporary(const QString& target, std::wstring& named) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = wide(temporaryName(target));
        WindowsHandle file(CreateFileW(named.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid() || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    named.clear();
    return WindowsHandle(INVALID_HANDLE_VALUE);
}

std::optional<Failure> writeThrough(const QString& target, const QByteArray& bytes,
                                    std::wstring& named) {
    const std::wstring targetName = wide(target);
    if (auto refused = checkTarget(targetName))
        return refused;
    WindowsHandle file = createTemporary(target, named);
    if (!file.valid()) {
        const Failure failure = lastError();
        named.clear(); // nothing was made
        return failure;
    }
    if (!writeAll(file.get(), bytes) || FlushFileBuffers(file.get()) == 0)
        return lastError();
    // What the file system holds now, counted again.
    LARGE_INTEGER written = {};
    if (GetFileSizeEx(file.get(), &written) == 0)
        return lastError();
    if (written.QuadPart != bytes.size())
        return Failure{0, QStringLiteral("на диск записано %1 байт из %2")
                              .arg(written.QuadPart)
                              .arg(bytes.size())};
    if (!file.close())
        return lastError();
    if (MoveFileExW(named.c_str(), targetName.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return lastError();
    named.clear();
    return std::nullopt;
}

} // namespace

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    std::wstring named;
    const std::optional<Failure> failure = writeThrough(targetOf(path), bytes, named);
    if (!failure)
        return {};
    if (!named.empty())
        DeleteFileW(named.c_str());
    return textOf(*failure);
}

} // namespace samplestat
