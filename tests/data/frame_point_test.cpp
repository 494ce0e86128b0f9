// A point of the plan in its frame's metres: exact on the frame's decimals
// (where doubles miss by an ulp), y growing up from the plan's foot, a frame
// made in code by its doubles' own decimals, nothing beyond the doubles.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/frame_point.h"
#include "support/case_name.h"

namespace {

struct PointCase {
    std::string name;
    PlanFrame frame;
    std::int64_t height, right, down;  // the plan's height; half pixels from its left and top edges
    std::optional<double> x, y;
};

PlanFrame Written(const char* resolution, const char* originX, const char* originY) {
    PlanFrame frame;
    frame.resolution = std::stod(resolution);
    frame.originX = std::stod(originX);
    frame.originY = std::stod(originY);
    frame.resolutionText = resolution;
    frame.originXText = originX;
    frame.originYText = originY;
    return frame;
}

PlanFrame InCode(double resolution, double originX, double originY) {
    PlanFrame frame;
    frame.resolution = resolution;
    frame.originX = originX;
    frame.originY = originY;
    return frame;
}

class FramePoints : public testing::TestWithParam<PointCase> {};

TEST_P(FramePoints, AreTheNearestDoublesOfTheExactValues) {
    const PointCase& c = GetParam();
    const FramePoint point = FramePointOf(c.frame, c.height, c.right, c.down);
    EXPECT_EQ(point.x, c.x);
    EXPECT_EQ(point.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePoints,
    testing::Values(
        // 0.1 + 1 * 0.4 / 2 is 0.3; in doubles 0.30000000000000004.
        PointCase{"ExactWhereDoublesMiss", Written("0.4", "0.1", "0.1"), 1, 1, 1, 0.3, 0.3},
        PointCase{"TheFootIsTheOriginsRow", Written("0.05", "-12.35", "7.1"), 10, 0, 20, -12.35, 7.1},
        PointCase{"TheTopIsHeightsUp", Written("0.05", "-12.35", "7.1"), 10, 20, 0, -11.85, 7.6},
        PointCase{"OffThePlan", Written("0.05", "-12.35", "7.1"), 10, -2, 22, -12.4, 7.05},
        PointCase{"AnExponentAndManyDigits", Written("2.5e-2", "-1234.5678901234567", "1e-3"), 2, 3, 1,
                  -1234.5303901234567, 0.038500000000000000},
        PointCase{"MadeInCode", InCode(0.05, 0.1, 0.2), 0, 3, 0, 0.175, 0.2},
        PointCase{"BeyondTheDoubles", Written("1e307", "1.7e308", "0"), 0, 7, -7, std::nullopt, 3.5e307}),
    CaseNamed());

}  // namespace
