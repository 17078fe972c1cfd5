#pragma once

#include <functional>
#include <string>

namespace samplestat::testing {

// How a function run in a child process of its own ended.
struct ChildEnd {
    bool exited = false; // by itself, not by a signal
    int signal = 0;      // the signal that ended it, else 0
    std::string output;  // what the function returned
};

// Forks, runs body in the child with every signal at its default disposition, as a freshly
// started program has it, and waits for the child. The caller must have no other threads.
ChildEnd runInChild(const std::function<std::string()>& body);

} // namespace samplestat::testing
