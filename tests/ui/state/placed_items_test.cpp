/*
 * Checks PlacedItems, the list of placed items with its selection and id counter, through adding,
 * selecting, removing, restoring and clearing.
 */
#include "ui/state/placed_items.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

// Takes the next id before adding and returns it, so each call yields a new id in counting order.
std::int64_t addOnPage(PlacedItems& items, int page) {
    PlacedItem item;
    item.id = items.takeId();
    item.page = page;
    items.add(item);
    return item.id;
}

// restore replaces the list and keeps the selection only when the restored list holds the selected
// id.
TEST(PlacedItemsTest, RestoringKeepsOnlyASelectionTheKeptListHolds) {
    PlacedItems items;
    const std::int64_t first = addOnPage(items, 0);
    const std::vector<PlacedItem> withFirst = items.all();
    const std::int64_t second = addOnPage(items, 1);
    EXPECT_EQ(items.selectedId(), second) << "a new item is selected";
    EXPECT_EQ(items.onPage(1).size(), 1u);

    items.select(first);
    const std::vector<PlacedItem> withBoth = items.all();
    items.remove(second);
    EXPECT_EQ(items.selectedId(), first) << "removing another item keeps the selection";
    items.restore(withBoth);
    EXPECT_EQ(items.all().size(), 2u);
    EXPECT_EQ(items.selectedId(), first);

    items.select(second);
    items.restore(withFirst);
    EXPECT_EQ(items.all().size(), 1u);
    EXPECT_EQ(items.selectedId(), std::nullopt) << "the selected item is not in the kept list";
}

// The first id is 1, so remove(1) removes the only item; two ids taken make the next one 3, even
// after clear.
TEST(PlacedItemsTest, RemovingOrClearingDropsTheSelectionButNotTheIdCount) {
    PlacedItems items;
    addOnPage(items, 0);
    items.remove(1);
    EXPECT_EQ(items.selectedId(), std::nullopt);
    addOnPage(items, 0);
    items.clear();
    EXPECT_TRUE(items.all().empty());
    EXPECT_EQ(items.selectedId(), std::nullopt);
    EXPECT_EQ(items.takeId(), 3);
}

}  // namespace
