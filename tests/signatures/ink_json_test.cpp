/*
 * Tests the JSON form of ink drawings. drawingToJson writes each stroke as one flat array of
 * integer coordinates, in thousandths, and writes typed outlines in ten-thousandths.
 * drawingFromJson reads the same shape back, and it returns an empty optional for any malformed
 * value instead of throwing. The helpers build QJsonValues straight from text or from repeated
 * numbers. The round-trip test starts from pad coordinates passed through normaliseStrokes, so it
 * covers both the writer and the reader.
 */
#include "signatures/ink_json.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "signatures/ink_normalisation.h"

namespace quillet {
namespace {

// Serialises without whitespace so that tests can compare exact bytes. QJsonObject keeps its keys
// sorted, which is why "aspect" always comes before "strokes".
QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A parse error records a non-fatal failure but still returns a value. A failed parse gives a null
// document, which turns into an empty array here.
QJsonValue parse(const char* json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

// A stroke of count numbers holds count / 2 points, read as x, y pairs.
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
    // 0.0625 × 1000 = 62.5, which is written as 63, and −0.0625 is written as −63, so halves round
    // away from zero. 0.0004 × 1000 = 0.4 is written as 0. The empty third stroke is written as
    // [].
    const InkDrawing drawing{{{{0.0625, 1}, {0.25, 0.5}}, {{-0.0625, 0.0004}}, {}}, 13.5};
    EXPECT_EQ(compact(drawingToJson(drawing)), R"({"aspect":13.5,"strokes":[[63,1000,250,500],[-63,0],[]]})");
}

TEST(DrawingFromJsonTest, ReadsThousandthsWithoutClamping) {
    // Reading divides by 1000. 2500 becomes 2.5 and −500 becomes −0.5, both kept outside 0..1. The
    // fractional 0.5 becomes 0.0005, and the unknown "extra" key is ignored.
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
    // In order, the cases are: not an object, no aspect, an aspect that is text or null, a zero or
    // negative aspect, no strokes, strokes that are not an array, an empty stroke list, a stroke
    // that is no array, an odd count of numbers, a coordinate that is text or null, and a nested
    // array.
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
    // 20,000 numbers (10,000 points) are accepted. 20,002 numbers (10,001 points) are refused, so
    // the limit lies between the two.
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
            // Writing in thousandths moves each coordinate by at most half a thousandth.
            EXPECT_NEAR(read->strokes[s][p].x, drawn->strokes[s][p].x, 0.0005);
            EXPECT_NEAR(read->strokes[s][p].y, drawn->strokes[s][p].y, 0.0005);
        }
    }
    // A drawing read back is written again unchanged.
    EXPECT_EQ(compact(drawingToJson(*read)), text);
}

// An array of one array (QJsonArray{array} can be taken for a copy).
QJsonArray one(const QJsonArray& array) {
    QJsonArray result;
    result.append(array);
    return result;
}

// A typed drawing of two outlines, points on the ten-thousandths grid.
InkDrawing typedDrawing() {
    InkDrawing drawing;
    drawing.kind = InkKind::typed;
    drawing.aspect = 4.5;
    drawing.face = "great-vibes";
    drawing.name = "Zo\xC3\xAB";
    drawing.outlines = {{{0.1, 0.2}, {0.3, 0.25}, {0.4, 0.0001}, {0.5, 0.9}},
                        {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0.5, 0.5}, {0.25, 0.75}, {0, 1}}};
    return drawing;
}

TEST(TypedDrawingJsonTest, WritesTheKindFaceNameAndOutlinesAndReadsThemBackExactly) {
    // Outlines are written in ten-thousandths: 0.1 becomes 1000 and 0.0001 becomes 1. The keys
    // appear in sorted order, and no "strokes" key is written.
    const QByteArray text = compact(drawingToJson(typedDrawing()));
    EXPECT_EQ(
        text,
        "{\"aspect\":4.5,\"face\":\"great-vibes\",\"kind\":\"typed\",\"name\":\"Zo\xC3\xAB\",\"outlines\":[["
        "1000,"
        "2000,3000,2500,4000,1,5000,9000],[0,10000,10000,10000,10000,0,0,0,5000,5000,2500,7500,0,10000]]}");
    const std::optional<InkDrawing> read = drawingFromJson(QJsonDocument::fromJson(text).object());
    ASSERT_TRUE(read);
    // Exact equality is expected here because every point in typedDrawing lies on the
    // ten-thousandths grid.
    EXPECT_EQ(*read, typedDrawing());
    EXPECT_TRUE(read->strokes.empty());
}

TEST(TypedDrawingJsonTest, RefusesMalformedTypedDrawings) {
    // One character past the name limit.
    const QString longName(kMaxInkJsonNameLength + 1, QLatin1Char('a'));
    QJsonArray tooManyNumbers;  // within one outline's shape, past all outlines' limit
    // There are kMaxInkJsonOutlineNumbers / 8 + 1 outlines of 8 numbers each, so the total is more
    // than kMaxInkJsonOutlineNumbers, while each outline alone is valid.
    for (qsizetype i = 0; i < kMaxInkJsonOutlineNumbers / 8 + 1; ++i) tooManyNumbers.append(numbers(8, 5));
    const QJsonArray outline = numbers(8, 5);
    // Builds an otherwise valid typed drawing, so that each case breaks only its outlines.
    const auto typed = [&](const QJsonValue& outlines) {
        return QJsonObject{
            {"kind", "typed"}, {"aspect", 2}, {"face", "allura"}, {"name", "A"}, {"outlines", outlines}};
    };
    const struct {
        const char* what;
        QJsonValue json;
    } cases[] = {
        {"another kind", parse(R"({"kind":"painted","aspect":2,"strokes":[[1,2]]})")},
        {"a kind that is not a word", parse(R"({"kind":1,"aspect":2,"strokes":[[1,2]]})")},
        {"typed with strokes only",
         parse(R"({"kind":"typed","aspect":2,"face":"a","name":"b","strokes":[[1,2]]})")},
        {"no outline", typed(QJsonArray())},
        {"an outline of a start point alone", typed(one(numbers(2, 5)))},
        {"an outline cut inside a segment", typed(one(numbers(10, 5)))},
        {"an outline that is no array", typed(QJsonArray{outline, 5})},
        {"a coordinate that is no number", typed(one(QJsonArray{1, 2, 3, 4, 5, 6, 7, "8"}))},
        {"more numbers than all outlines may hold", typed(tooManyNumbers)},
        {"no face", parse(R"({"kind":"typed","aspect":2,"name":"b","outlines":[[1,2,3,4,5,6,7,8]]})")},
        {"a name that is no text",
         parse(R"({"kind":"typed","aspect":2,"face":"a","name":7,"outlines":[[1,2,3,4,5,6,7,8]]})")},
        {"a name too long", QJsonObject{{"kind", "typed"},
                                        {"aspect", 2},
                                        {"face", "a"},
                                        {"name", longName},
                                        {"outlines", one(outline)}}},
        {"a zero aspect",
         QJsonObject{
             {"kind", "typed"}, {"aspect", 0}, {"face", "a"}, {"name", "b"}, {"outlines", one(outline)}}},
    };
    for (const auto& c : cases) EXPECT_FALSE(drawingFromJson(c.json)) << c.what;
    // The unbroken form is accepted, so each refusal above comes from its one defect.
    EXPECT_TRUE(drawingFromJson(typed(one(outline))));
}

}  // namespace
}  // namespace quillet
