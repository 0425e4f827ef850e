#include "signatures/ink_json.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "signatures/ink_normalisation.h"

namespace quillet {
namespace {

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonValue parse(const char* json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

QJsonArray numbers(int count, double value) {
    QJsonArray array;
    for (int i = 0; i < count; ++i) array.append(value);
    return array;
}

QJsonObject drawingWithStroke(const QJsonArray& stroke) {
    QJsonArray strokes;  // not QJsonArray{stroke}: some compilers take that for a copy
    strokes.append(stroke);
    return QJsonObject{{"aspect", 2}, {"strokes", strokes}};
}

TEST(DrawingToJsonTest, WritesThousandthsRoundedHalfAwayFromZero) {
    const InkDrawing drawing{{{{0.0625, 1}, {0.25, 0.5}}, {{-0.0625, 0.0004}}, {}}, 13.5};
    EXPECT_EQ(compact(drawingToJson(drawing)), R"({"aspect":13.5,"strokes":[[63,1000,250,500],[-63,0],[]]})");
}

TEST(DrawingFromJsonTest, ReadsThousandthsWithoutClamping) {
    const std::optional<InkDrawing> drawing =
        drawingFromJson(parse(R"({"aspect":0.25,"strokes":[[250,500,-500,2500],[1,0.5]],"extra":1})"));
    ASSERT_TRUE(drawing);
    EXPECT_DOUBLE_EQ(drawing->aspect, 0.25);
    ASSERT_EQ(drawing->strokes.size(), 2u);
    ASSERT_EQ(drawing->strokes[0].size(), 2u);
    EXPECT_DOUBLE_EQ(drawing->strokes[0][0].x, 0.25);
    EXPECT_DOUBLE_EQ(drawing->strokes[0][0].y, 0.5);
    EXPECT_DOUBLE_EQ(drawing->strokes[0][1].x, -0.5);
    EXPECT_DOUBLE_EQ(drawing->strokes[0][1].y, 2.5);
    EXPECT_DOUBLE_EQ(drawing->strokes[1][0].x, 0.001);
    EXPECT_DOUBLE_EQ(drawing->strokes[1][0].y, 0.0005);
}

TEST(DrawingFromJsonTest, RefusesMalformedDrawings) {
    const char* cases[] = {
        R"([1, 2])",
        R"({"strokes":[[1,2]]})",
        R"({"aspect":"2","strokes":[[1,2]]})",
        R"({"aspect":null,"strokes":[[1,2]]})",
        R"({"aspect":0,"strokes":[[1,2]]})",
        R"({"aspect":-1.5,"strokes":[[1,2]]})",
        R"({"aspect":2})",
        R"({"aspect":2,"strokes":{"0":[1,2]}})",
        R"({"aspect":2,"strokes":[]})",
        R"({"aspect":2,"strokes":[[1,2],3]})",
        R"({"aspect":2,"strokes":[[1,2],[1,2,3]]})",
        R"({"aspect":2,"strokes":[[1,"2"]]})",
        R"({"aspect":2,"strokes":[[1,null]]})",
        R"({"aspect":2,"strokes":[[[1],2]]})",
    };
    for (const char* json : cases) EXPECT_FALSE(drawingFromJson(parse(json))) << json;
    EXPECT_FALSE(drawingFromJson(QJsonValue()));
}

TEST(DrawingFromJsonTest, TakesStrokesOfUpTo20000Numbers) {
    const std::optional<InkDrawing> longest = drawingFromJson(drawingWithStroke(numbers(20'000, 7)));
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->strokes[0].size(), 10'000u);
    EXPECT_FALSE(drawingFromJson(drawingWithStroke(numbers(20'002, 7))));
}

// The writer's own output never contains an empty stroke, but one read back
// is kept as it is.
TEST(DrawingFromJsonTest, KeepsAnEmptyStroke) {
    const std::optional<InkDrawing> drawing = drawingFromJson(parse(R"({"aspect":1,"strokes":[[]]})"));
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->strokes.size(), 1u);
    EXPECT_TRUE(drawing->strokes[0].empty());
}

TEST(DrawingJsonTest, APadDrawingSurvivesTheRoundTripToThreeDecimals) {
    const std::optional<InkDrawing> drawn =
        normaliseStrokes({{{10, 50}, {210, 50}, {130.3, 61.7}}, {{42, 12}}});
    ASSERT_TRUE(drawn);
    const QByteArray text = compact(drawingToJson(*drawn));
    const std::optional<InkDrawing> read = drawingFromJson(QJsonDocument::fromJson(text).object());
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->aspect, drawn->aspect);
    ASSERT_EQ(read->strokes.size(), drawn->strokes.size());
    for (std::size_t s = 0; s < drawn->strokes.size(); ++s) {
        ASSERT_EQ(read->strokes[s].size(), drawn->strokes[s].size());
        for (std::size_t p = 0; p < drawn->strokes[s].size(); ++p) {
            EXPECT_NEAR(read->strokes[s][p].x, drawn->strokes[s][p].x, 0.0005);
            EXPECT_NEAR(read->strokes[s][p].y, drawn->strokes[s][p].y, 0.0005);
        }
    }
    // A drawing read back is written again unchanged.
    EXPECT_EQ(compact(drawingToJson(*read)), text);
}

}  // namespace
}  // namespace quillet
