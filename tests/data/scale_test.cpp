// The one scale: what makes one, and the rule every distance in metres
// follows (pixels / pixels-per-metre), from whichever source it came.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "data/scale.h"

namespace {

TEST(Scale, NumbersThatAreNoScaleGiveNone) {
    for (const double bad : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(Scale::FromPixelsPerMetre(bad).Has()) << bad;
        EXPECT_FALSE(Scale::FromMetresPerPixel(bad).Has()) << bad;
    }
    EXPECT_FALSE(Scale::FromMetresPerPixel(1e-320).Has()) << "its inverse is not finite";
    EXPECT_FALSE(Scale().Has());
    EXPECT_EQ(Scale().PixelsPerMetre(), 0);
}

// A frame's resolution of 0.1 m per pixel is 10 pixels per metre, and 3
// pixels are 3 / 10 metres (not 3 * 0.1, which is 0.30000000000000004):
// the figures window, the tooltip, the colours and quivale-plot agree.
TEST(Scale, FromAResolutionDividesByItsInverse) {
    const Scale frame = Scale::FromMetresPerPixel(0.1);
    EXPECT_EQ(frame.PixelsPerMetre(), 10);
    EXPECT_EQ(frame, Scale::FromPixelsPerMetre(10));
    EXPECT_EQ(frame.Metres(3), 0.3);
    EXPECT_EQ(frame.Pixels(0.3), 3);
    EXPECT_NE(Scale::FromMetresPerPixel(0.05), frame);
}

}  // namespace
