#include "application_title.h"
#include "error_box.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace samplestat {
namespace {

struct TextCase {
    const char* message;
    // Equal to message where no point is due, as for the empty string, which has no last character
    // to compare.
    const char* shown;
};

class ErrorBoxText : public ::testing::TestWithParam<TextCase> {};

// A "." is appended exactly when the last character sorts after "." (U+002E).
INSTANTIATE_TEST_SUITE_P(
    LastCharacter, ErrorBoxText,
    ::testing::Values(
        TextCase{"Floating point division by zero", "Floating point division by zero."},
        TextCase{"'4.29' is not a valid floating point value",
                 "'4.29' is not a valid floating point value."},
        TextCase{"digit 7", "digit 7."}, TextCase{"colon:", "colon:."},
        TextCase{"slash/", "slash/."},                            // U+002F, just after "."
        TextCase{"ошибка", "ошибка."},                            // non-ASCII
        TextCase{"done.", "done."}, TextCase{"minus-", "minus-"}, // U+002D, just before
        TextCase{"comma,", "comma,"}, TextCase{"space ", "space "}, TextCase{"bang!", "bang!"},
        TextCase{"quoted '4'", "quoted '4'"}, TextCase{"\"quoted\"", "\"quoted\""},
        TextCase{"(paren)", "(paren)"}, TextCase{"", ""}));

TEST_P(ErrorBoxText, AppendsAPointAfterCharactersThatSortAfterIt) {
    EXPECT_EQ(withClosingPeriod(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

struct TitleCase {
    const char* executable;
    const char* title;
};

class ApplicationTitle : public ::testing::TestWithParam<TitleCase> {};

// "/opt/Sample.Stat.exe" loses its directory, then all from the first point on, leaving "Sample".
// ".hidden" has nothing before its first point, so its title is empty.
INSTANTIATE_TEST_SUITE_P(
    ExecutableName, ApplicationTitle,
    ::testing::Values(TitleCase{"/usr/bin/samplestat", "samplestat"},
                      TitleCase{"samplestat", "samplestat"},
                      TitleCase{"/opt/SampleStat.EXE", "Samplestat"}, // first kept, rest lowered
                      TitleCase{"/opt/sampleStat.exe", "samplestat"},
                      TitleCase{"/opt/Sample.Stat.exe", "Sample"},  // cut at the first "."
                      TitleCase{"/home/my.tools/SAMPLE", "Sample"}, // the directory plays no part
                      TitleCase{"/opt/СТАТИСТИКА.exe", "Статистика"},
                      TitleCase{"/opt/.hidden", ""}));

TEST_P(ApplicationTitle, IsTheFileNameUpToItsFirstPointLowerCasedAfterTheFirstCharacter) {
    EXPECT_EQ(applicationTitle(QString::fromUtf8(GetParam().executable)),
              QString::fromUtf8(GetParam().title));
}

} // namespace
} // namespace samplestat
