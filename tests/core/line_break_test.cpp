#include "sample_list.h"

#include <gtest/gtest.h>

#include <string>

namespace samplestat {
namespace {

struct BreakCase {
    const char* name;
    std::u16string text;
    std::u16string expected;
};

// CR LF is one break wherever it stands, even after a lone CR or before LF; the other breaks
// are one each.
TEST(LineBreak, EveryKindOfLineBreakBecomesOneLineFeed) {
    const BreakCase cases[] = {
        {"plain", u"4,29\n0,42\n", u"4,29\n0,42\n"},
        {"CR LF", u"4,29\r\n0,42\r\n", u"4,29\n0,42\n"},
        {"CR", u"4,29\r0,42\r", u"4,29\n0,42\n"},
        {"line and paragraph separators", u"4,29\u20280,42\u2029", u"4,29\n0,42\n"},
        {"CR before CR LF", u"a\r\r\nb", u"a\n\nb"},
        {"LF CR is two", u"a\n\rb", u"a\n\nb"},
        {"CR last", u"a\r", u"a\n"},
        {"other characters kept", u"\u0416\u20ac\t ", u"\u0416\u20ac\t "},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(withPlainLineBreaks(c.text), c.expected) << c.name;
}

} // namespace
} // namespace samplestat
