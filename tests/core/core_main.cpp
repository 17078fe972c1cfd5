// The core's tests, on the main thread or, given --on-53-bit-thread, on a thread whose x87 unit
// was first set to 53-bit precision and rounding to nearest, as Windows starts every thread it
// makes (Qt's thread pool among them). The results must be the same, and the thread's control
// word must be as it was once every command has run.
#include "extended_precision.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr std::uint16_t WindowsThreadControlWord = 0x027F;

bool takeFlag(int& argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) != 0)
            continue;
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

int runOnA53BitThread() {
    int result = 1;
    std::thread thread([&result] {
        samplestat::setX87ControlWord(WindowsThreadControlWord);
        result = RUN_ALL_TESTS();
        const std::uint16_t after = samplestat::x87ControlWord();
        if (after != WindowsThreadControlWord) {
            std::fprintf(stderr, "the x87 control word is %#06x after the tests, not %#06x\n",
                         after, WindowsThreadControlWord);
            result = 1;
        }
    });
    thread.join();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const bool on53BitThread = takeFlag(argc, argv, "--on-53-bit-thread");
    testing::InitGoogleTest(&argc, argv);
    return on53BitThread ? runOnA53BitThread() : RUN_ALL_TESTS();
}
