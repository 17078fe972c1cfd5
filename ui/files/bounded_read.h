#pragma once

#include "background_call.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace samplestat {

// The bytes of a file to open, read so that nothing the file turns out to be can hold the
// window: a pipe, a device, a file of the kernel's (/proc, /sys) or a file on a network mount
// that stopped answering.

struct FileBytes {
    enum class Outcome {
        Read,
        Folder,
        NotARegularFile, // a device, a pipe, a socket
        SystemFile,      // a regular file of the kernel's, whose reading may wait or consume
        TooLarge,        // more than the most bytes asked for
        TimedOut,        // no answer within the time allowed
        Failed,          // the system's error number says why
    };
    Outcome outcome = Outcome::Read;
    QByteArray bytes;
    int error = 0;
};

// Reads at most maxBytes bytes of the file at path, or refuses it. The file is opened without
// waiting (O_NONBLOCK), judged on the open descriptor, so that it cannot be swapped after the
// check, and read only when it is a regular file of an ordinary file system. The reading
// happens on a thread of its own, and the caller waits for it at most timeLimit; a read that
// takes longer is left to finish on its own.
FileBytes readFileBytes(const QString& path, qsizetype maxBytes,
                        std::chrono::milliseconds timeLimit);

// How readFileBytes waits: runs read on a thread of its own and returns what it gave, or
// TimedOut once timeLimit has passed.
FileBytes readWithin(std::function<FileBytes()> read, std::chrono::milliseconds timeLimit);

// The read of the file at path itself, through the system's own calls (bounded_read.cpp, or
// bounded_read_windows.cpp on Windows), to be run where readFileBytes and readFileBytesLater
// run it.
std::function<FileBytes()> fileReader(const QString& path, qsizetype maxBytes);

// Reads as readFileBytes does, but returns at once: done gets the bytes or the refusal on
// context's thread, from its event loop, after the read or once timeLimit has passed (TimedOut).
// The window's thread never waits on the file.
BackgroundCall readFileBytesLater(const QString& path, qsizetype maxBytes,
                                  std::chrono::milliseconds timeLimit, QObject* context,
                                  std::function<void(FileBytes)> done);

} // namespace samplestat
