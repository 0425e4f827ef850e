/*
 * Checks resizeKeepingAspect at the right edge, where the room left on the page limits the width.
 */
#include "ui/state/item_geometry.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

// At x 590 only 5 points remain, so the 5-point item cannot grow; at x 587 the 8 remaining points
// become its width.
TEST(ItemGeometryTest, AnItemTooCloseToTheRightEdgeKeepsItsSize) {
    PlacedItem mark;
    mark.x = 590;
    mark.width = mark.height = 5;
    resizeKeepingAspect(mark, 100, {595, 842});
    EXPECT_DOUBLE_EQ(mark.width, 5);
    mark.x = 587;
    resizeKeepingAspect(mark, 100, {595, 842});
    EXPECT_DOUBLE_EQ(mark.width, 8);
}

}  // namespace
