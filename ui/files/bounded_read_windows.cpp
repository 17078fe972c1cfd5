// The read of a file to open, on Windows: judged on the open handle, so that it cannot be
// swapped after the check, and read only when it is a file on a disk. Windows has no files of
// the kernel's to refuse; a device (CON, a COM port) or a pipe answers to a name as well.
#include "bounded_read.h"

#include "windows_error.h"
#include "windows_handle.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>

namespace samplestat {

namespace {

using Outcome = FileBytes::Outcome;

FileBytes failed(int error) { return {Outcome::Failed, {}, error}; }

// Reads up to one byte more than maxBytes, which tells a file that is too large.
FileBytes readAll(HANDLE file, qsizetype maxBytes) {
    FileBytes result;
    char chunk[64 * 1024];
    for (;;) {
        const qsizetype left = maxBytes + 1 - result.bytes.size();
        if (left <= 0)
            return {Outcome::TooLarge, {}, 0};
        DWORD got = 0;
        const auto size = static_cast<DWORD>(std::min<qsizetype>(left, sizeof chunk));
        if (ReadFile(file, chunk, size, &got, nullptr) == 0)
            return failed(lastErrorNumber());
        if (got == 0)
            return result;
        result.bytes.append(chunk, got);
    }
}

FileBytes readNow(const std::wstring& path, qsizetype maxBytes) {
    try {
        // A look by name first spares a device the open; the handle's type is what counts.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return failed(lastErrorNumber());
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return {Outcome::Folder, {}, 0};
        const WindowsHandle file(CreateFileW(
            path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid())
            return failed(lastErrorNumber());
        if (GetFileType(file.get()) != FILE_TYPE_DISK)
            return {Outcome::NotARegularFile, {}, 0};
        BY_HANDLE_FILE_INFORMATION information = {};
        if (GetFileInformationByHandle(file.get(), &information) == 0)
            return failed(lastErrorNumber());
        if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return {Outcome::Folder, {}, 0};
        const auto size = (static_cast<unsigned long long>(information.nFileSizeHigh) << 32) |
                          information.nFileSizeLow;
        if (size > static_cast<unsigned long long>(maxBytes))
            return {Outcome::TooLarge, {}, 0};
        return readAll(file.get(), maxBytes);
    } catch (const std::bad_alloc&) {
        return failed(ENOMEM);
    }
}

} // namespace

std::function<FileBytes()> fileReader(const QString& path, qsizetype maxBytes) {
    return [name = QDir::toNativeSeparators(path).toStdWString(), maxBytes] {
        return readNow(name, maxBytes);
    };
}

} // namespace samplestat
