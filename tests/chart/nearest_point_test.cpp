#include "nearest_point.h"

#include <gtest/gtest.h>

namespace samplestat {
namespace {

TEST(NearestPoint, PicksTheNearestInsideTheArea) {
    const QRectF area(0, 0, 100, 50);
    const QList<QPointF> positions{{10, 10}, {20, 10}, {20, 10}, {150, 10}, {100, 50}};
    struct Case {
        QPointF target;
        std::optional<qsizetype> expected;
    };
    const Case cases[] = {
        {{11, 12}, 0},
        {{16, 10}, 1},  // equally near twice: the first
        {{140, 10}, 4}, // the nearer one lies outside the area
        {{99, 49}, 4},  // the area's bottom right corner is inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target.x() << ", " << c.target.y());
        EXPECT_EQ(nearestPoint(positions, c.target, area), c.expected);
    }
}

TEST(NearestPoint, NothingWithoutPointsInside) {
    const QRectF area(0, 0, 100, 50);
    EXPECT_EQ(nearestPoint({}, {5, 5}, area), std::nullopt);
    EXPECT_EQ(nearestPoint({{-1, 5}, {5, 51}}, {5, 5}, area), std::nullopt);
}

} // namespace
} // namespace samplestat
