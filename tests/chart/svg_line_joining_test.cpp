/*
 * Feeds small SVG documents to joinSvgLineSegments and compares the text that comes back. A table
 * of group bodies fixes when touching two-point polylines merge into one path and what keeps them
 * apart; a second test covers input that must be handed back untouched.
 */
#include "svg_line_joining.h"

#include <gtest/gtest.h>

namespace samplestat {
namespace {

QByteArray svg(const char* body) {
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\">") + body + "</svg>";
}

TEST(SvgLineJoining, JoinsTouchingSegmentsOfOneGroupIntoOnePath) {
    struct Case {
        const char* what;
        const char* in;
        const char* out;
    };
    // The expected text is exact, down to whitespace: the newline after the group's start tag
    // stays, while the breaks between joined lines and before the end tag are gone.
    const Case cases[] = {
        {"a chain of three", R"(<g>
<polyline fill="none" points="0,3 1,0 " />
<polyline fill="none" points="1,0 2,2.5 " />
<polyline fill="none" points="2,2.5 3,1 " />
</g>)",
         R"(<g>
<path fill="none" d="M0,3 L1,0 L2,2.5 L3,1"/></g>)"},
        {"a lone segment stays a polyline", R"(<g><polyline fill="none" points="0,3 1,0 "/></g>)",
         R"(<g><polyline fill="none" points="0,3 1,0"/></g>)"},
        {"a gap starts a new line", R"(<g>
<polyline points="0,0 1,1" /><polyline points="1,1 2,0" />
<polyline points="5,5 6,6" />
</g>)",
         R"(<g>
<path d="M0,0 L1,1 L2,0"/><polyline points="5,5 6,6"/></g>)"},
        {"other attributes keep lines apart",
         R"(<g><polyline stroke="red" points="0,0 1,1"/><polyline points="1,1 2,0"/></g>)",
         R"(<g><polyline stroke="red" points="0,0 1,1"/><polyline points="1,1 2,0"/></g>)"},
        {"another group keeps lines apart",
         R"(<g><polyline points="0,0 1,1"/></g><g><polyline points="1,1 2,0"/></g>)",
         R"(<g><polyline points="0,0 1,1"/></g><g><polyline points="1,1 2,0"/></g>)"},
        {"text between keeps lines apart",
         R"(<g><polyline points="0,0 1,1"/><text>1</text><polyline points="1,1 2,0"/></g>)",
         R"(<g><polyline points="0,0 1,1"/><text>1</text><polyline points="1,1 2,0"/></g>)"},
    };
    for (const Case& c : cases) {
        const QByteArray joined = joinSvgLineSegments(svg(c.in));
        // Only the part from the first group to the closing root tag is compared, so the table
        // need not repeat how the root element is written out.
        const qsizetype body = joined.indexOf("<g>");
        EXPECT_EQ(joined.mid(body, joined.lastIndexOf("</svg>") - body).toStdString(), c.out)
            << c.what;
    }
}

TEST(SvgLineJoining, LeavesTextThatIsNotWellFormedAsItIs) {
    // The root element is never closed, which makes the whole text malformed although both
    // polylines are complete.
    const QByteArray broken = "<svg><polyline points=\"0,0 1,1\"/><polyline points=\"1,1 2,0\"/>";
    EXPECT_EQ(joinSvgLineSegments(broken), broken);
}

} // namespace
} // namespace samplestat
