#pragma once

#include <cstddef>
#include <sys/resource.h>

namespace samplestat::testing {

// Lowers the address-space limit to what the process holds now and headroom more, for as long
// as it lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t headroom);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit before_{};
};

} // namespace samplestat::testing
