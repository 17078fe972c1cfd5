#include "number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace samplestat {
namespace {

// The window sets the C library's locale from the user's settings; under a Russian locale
// printf writes "1,500". Number text must not follow it.
TEST(NumberTextUnderACommaLocale, ReadsAndWritesByItsSeparatorAlone) {
    // ctest compiles the locale into the build tree and points LOCPATH at it.
    if (!std::getenv("LOCPATH"))
        GTEST_SKIP() << "LOCPATH is not set: run through ctest";
#if defined(_WIN32)
    const char* const russian = "Russian_Russia.1251";
#else
    const char* const russian = "ru_RU.UTF-8";
#endif
    ASSERT_TRUE(std::setlocale(LC_ALL, russian)) << "no " << russian << " locale";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.3f", 1.5);
    ASSERT_STREQ(printed, "1,500") << "the locale does not use a comma";

    EXPECT_EQ(writeNumber(1.135, DecimalSeparator::point()), "1.135");
    EXPECT_EQ(writeNumber(1.41396666666666666667L, DecimalSeparator::point()), "1.41396666666667");
    EXPECT_EQ(writeNumber(1.5e20, DecimalSeparator::comma()), "1,5E20");
    EXPECT_EQ(readNumber("1.135", DecimalSeparator::point()), 1.135L);
    EXPECT_EQ(readNumber("0.000000000000000000000000000001", DecimalSeparator::point()),
              1.0L / 1e30L);
    EXPECT_EQ(readNumber("12345678901234567890123", DecimalSeparator::point()),
              12345678901234567890123.0L);
    EXPECT_EQ(readNumber("1,5", DecimalSeparator::comma()), 1.5L);
    Extended value = 0;
    EXPECT_FALSE(tryReadNumber("1,5", DecimalSeparator::point(), value));
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace samplestat
