/*
 * Checks the edit model's plain helpers without opening a document. It covers date formatting in
 * four styles and lookup of a style by name, the turning of placed items into draw records, and
 * the answer map that keeps keys in insertion order. Each test builds values directly and compares
 * the strings or fields that come out.
 */
#include <gtest/gtest.h>

#include "pdf/write/date_style.h"
#include "pdf/write/placed_item.h"
#include "pdf/write/save_request.h"

using namespace quillet;

TEST(EditModel, DateStyles) {
    // A day below 13 separates the styles: us puts the month first (03/05) and day puts the day
    // first (05/03), while long_ drops the day's leading zero.
    const CalendarDate march5{2026, 3, 5};
    EXPECT_EQ(formatDate(DateStyle::long_, march5), "5 Mar 2026");
    EXPECT_EQ(formatDate(DateStyle::us, march5), "03/05/2026");
    EXPECT_EQ(formatDate(DateStyle::day, march5), "05/03/2026");
    EXPECT_EQ(formatDate(DateStyle::iso, march5), "2026-03-05");
    EXPECT_EQ(formatDate(DateStyle::long_, {2026, 11, 18}), "18 Nov 2026");
    EXPECT_EQ(dateStyleFromName("iso"), DateStyle::iso);
    // An unknown name gives an empty result that tests false, not a default style.
    EXPECT_FALSE(dateStyleFromName("short"));
}

TEST(EditModel, DrawRecordsFromItems) {
    auto drawing = std::make_shared<const InkDrawing>(InkDrawing{{{{0.5, 0.5}}}, 2});
    // Converts one signature item of the given box size and reads back the first record's line
    // width; 150x60 gives 150/90, 150x30 gives 1 and 60x10 gives 0.8, so the width follows the
    // box.
    auto ink = [&](double width, double height) {
        PlacedItem item;
        item.kind = ItemKind::signature;
        item.width = width;
        item.height = height;
        item.ink = drawing;
        return std::get<InkDraw>(toDrawRecords({item})[0]).lineWidth;
    };
    EXPECT_DOUBLE_EQ(ink(150, 60), 150.0 / 90);
    EXPECT_DOUBLE_EQ(ink(150, 30), 1);
    EXPECT_DOUBLE_EQ(ink(60, 10), 0.8);

    PlacedItem text;
    text.kind = ItemKind::date;
    text.page = 2;
    text.x = 100;
    text.y = 50;
    text.text = "5 Mar 2026";
    text.fontSize = 10;
    PlacedItem cross;
    cross.kind = ItemKind::cross;
    cross.width = 14;
    auto records = toDrawRecords({text, cross});
    const auto& drawn = std::get<TextDraw>(records[0]);
    // The date item placed at x 100 is drawn at x 101, while its page and font size pass through
    // unchanged.
    EXPECT_EQ(drawn.x, 101);
    EXPECT_EQ(drawn.page, 2);
    EXPECT_EQ(drawn.fontSize, 10);
    EXPECT_EQ(std::get<MarkDraw>(records[1]).mark, MarkKind::cross);
    // A cross mark takes its size from the item's width.
    EXPECT_EQ(std::get<MarkDraw>(records[1]).size, 14);
    EXPECT_EQ(itemKindLabel(ItemKind::image), "Signature image");
}

TEST(EditModel, AnswersKeepTheirFirstPlace) {
    FieldAnswers answers;
    answers.set("b", "1");
    answers.set("a", "2");
    // Setting an existing key replaces the value but keeps its first position, so "b" stays at
    // index 0 holding "3".
    answers.set("b", "3");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.entries()[0], (std::pair<std::string, std::string>{"b", "3"}));
    answers.erase("b");
    // Erasing "b" moves "a" to the front, and find then returns nullptr for the erased key.
    EXPECT_EQ(answers.entries()[0].first, "a");
    EXPECT_EQ(*answers.find("a"), "2");
    EXPECT_EQ(answers.find("b"), nullptr);
}
