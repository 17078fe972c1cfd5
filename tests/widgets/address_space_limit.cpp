/*
 * Caps the process's address space (RLIMIT_AS) at its present size plus a headroom on
 * construction, and puts the saved limits back on destruction.
 */
#include "address_space_limit.h"

#include <cstdio>
#include <unistd.h>

namespace samplestat::testing {

namespace {

std::size_t addressSpaceInUse() {
    std::size_t size = 0;
    FILE* status = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (status != nullptr && std::fscanf(status, "%lu", &pages) == 1)
        size = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    if (status != nullptr)
        std::fclose(status);
    return size;
}

} // namespace

AddressSpaceLimit::AddressSpaceLimit(std::size_t headroom) {
    getrlimit(RLIMIT_AS, &before_);
    rlimit lowered = before_;
    // Only the soft limit moves. With the hard limit as it was, the destructor can raise it again
    // without privileges.
    lowered.rlim_cur = addressSpaceInUse() + headroom;
    setrlimit(RLIMIT_AS, &lowered);
}

AddressSpaceLimit::~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &before_); }

} // namespace samplestat::testing
