/*
 * Checks the page-view geometry helpers: the scale fitting a page into an area, stepping between
 * fixed zoom levels, when a scale change needs a new render, and a render's pixel size.
 */
#include "ui/editor/page_geometry.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

TEST(PageGeometryTest, FitsTheWholePageInsideTheMargins) {
    EXPECT_NEAR(fitScale(QSizeF(700, 900), PageSize{595, 842}), 1.0404, 1e-4);
    // 24 pixels of margin leave 676 by 876 of a 700 by 900 area; 676/595 is larger than 876/842,
    // so height decides, and 300 high leaves 276.
    EXPECT_NEAR(fitScale(QSizeF(1000, 300), PageSize{595, 842}), 276.0 / 842, 1e-9) << "height decides";
    EXPECT_EQ(fitScale(QSizeF(20, 20), PageSize{595, 842}), kMinFitScale) << "never below the floor";
    EXPECT_EQ(fitScale(QSizeF(700, 900), PageSize{0, 0}), kMinFitScale);
}

TEST(PageGeometryTest, ZoomStepsThroughTheLevelsAndStopsAtTheEnds) {
    EXPECT_FALSE(zoomBelow(1.0));
    EXPECT_EQ(zoomAbove(1.0), 1.5);
    EXPECT_EQ(zoomAbove(1.5), 2.0);
    EXPECT_EQ(zoomBelow(1.5), 1.0);
    EXPECT_EQ(zoomAbove(2.0), 3.0);
    EXPECT_FALSE(zoomAbove(3.0));
    EXPECT_EQ(zoomBelow(3.0), 2.0);
}

TEST(PageGeometryTest, RendersAgainOnlyWhenTheScaleMovedByMoreThanFivePercent) {
    struct Case {
        double rendered, scale;
        bool again;
    };
    for (const Case& c : {Case{0, 1.0, true}, Case{1.0, 1.05, false}, Case{1.0, 0.96, false},
                          Case{1.0, 1.06, true}, Case{1.0, 0.9, true}, Case{1.0, 1.0, false}})
        EXPECT_EQ(needsRendering(c.rendered, c.scale), c.again) << c.rendered << " -> " << c.scale;
}

TEST(PageGeometryTest, PixelSizeCapsTheRatioAtTwoAndTheLongerSideAt3000) {
    const PageSize a4{595, 842};
    const double fit = 876.0 / 842;  // 700 × 900 area
    // At ratio 2 the fit gives 1238 by 1752; at triple zoom the long side would be 5256, so it is
    // cut to 3000 and the other to 2120.
    EXPECT_EQ(renderPixelSize(a4, fit, 3.0), QSize(1238, 1752)) << "ratio 3 counts as 2";
    EXPECT_EQ(renderPixelSize(a4, fit * 3.0, 3.0), QSize(2120, 3000));
    EXPECT_EQ(renderPixelSize(a4, fit, 1.0), QSize(619, 876));
    EXPECT_EQ(renderPixelSize(PageSize{1, 1}, 0.05, 1.0), QSize(1, 1)) << "at least one pixel";
    EXPECT_EQ(renderPixelSize(PageSize{14400, 10}, 1.0, 1.0), QSize(3000, 2));
}

}  // namespace
