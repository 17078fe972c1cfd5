/*
 * Gives each descriptor one owner: a moved-from or closed object holds -1, which the destructor
 * skips.
 */
#include "file_descriptor.h"

#include <utility>
#include <unistd.h>

namespace samplestat {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

bool FileDescriptor::close() {
    // Cleared first, so the destructor doesn't repeat a close that failed.
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
}

} // namespace samplestat
