/*
 * Tests the JSON form of a StoredDrawings record. Encoding writes compact JSON with signature,
 * initials and dateStyle in that order. Decoding takes each member separately and drops only a
 * member that does not hold up. Decoding returns nothing only when the bytes are not one whole
 * JSON object.
 */
#include "signatures/stored_drawings.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillet {
namespace {

SharedInkDrawing drawing(InkDrawing value) {
    return std::make_shared<const InkDrawing>(std::move(value));
}

const char kTwoDrawings[] = R"({"signature":{"aspect":2.6,"strokes":[[250,500,63,1000]]},)"
                            R"("initials":{"aspect":2,"strokes":[[0,0],[1000,1000]]},"dateStyle":"iso"})";

TEST(StoredDrawingsTest, EncodesCompactlyInMemberOrder) {
    const StoredDrawings both{drawing({{{{0.25, 0.5}, {0.0625, 1}}}, 2.6}),
                              drawing({{{{0, 0}}, {{1, 1}}}, 2}), QString("iso")};
    EXPECT_EQ(encodeStoredDrawings(both), kTwoDrawings);

    // A missing initials drawing is written as null, and an unset date style is written as "long".
    const StoredDrawings signatureOnly{drawing({{{{0.5, 0.5}}}, 1}), nullptr, std::nullopt};
    EXPECT_EQ(encodeStoredDrawings(signatureOnly),
              R"({"signature":{"aspect":1,"strokes":[[500,500]]},"initials":null,"dateStyle":"long"})");
}

TEST(StoredDrawingsTest, DecodesWhatItEncodes) {
    const std::optional<StoredDrawings> record = decodeStoredDrawings(kTwoDrawings);
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->signature);
    ASSERT_TRUE(record->initials);
    EXPECT_EQ(record->dateStyle, "iso");
    // Re-encoding gives the same text, because the decoded 0.063 scales back to 63.
    EXPECT_EQ(encodeStoredDrawings(*record), kTwoDrawings);
}

// Each member stands on its own; only a file that is no JSON object gives nothing.
TEST(StoredDrawingsTest, TakesEachMemberOnItsOwn) {
    struct Case {
        const char* json;
        bool signature, initials;
        std::optional<QString> dateStyle;
    };
    // An odd count of coordinates drops the signature and an aspect of 0 drops the initials. A
    // date style is kept only as an exact string, so other letter case, a trailing space or a
    // number leave it unset.
    const Case cases[] = {
        {R"({"signature":{"aspect":1,"strokes":[[1,2,3]]},"initials":{"aspect":1,"strokes":[[1,2]]}})", false,
         true, std::nullopt},
        {R"({"signature":{"aspect":1,"strokes":[[1,2]]},"initials":null,"dateStyle":"us"})", true, false,
         "us"},
        {R"({"initials":{"aspect":0,"strokes":[[1,2]]},"dateStyle":"day"})", false, false, "day"},
        {R"({"dateStyle":"US"})", false, false, std::nullopt},
        {R"({"dateStyle":"long "})", false, false, std::nullopt},
        {R"({"dateStyle":1})", false, false, std::nullopt},
        {R"({})", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<StoredDrawings> record = decodeStoredDrawings(c.json);
        ASSERT_TRUE(record) << c.json;
        EXPECT_EQ(record->signature != nullptr, c.signature) << c.json;
        EXPECT_EQ(record->initials != nullptr, c.initials) << c.json;
        EXPECT_EQ(record->dateStyle, c.dateStyle) << c.json;
    }
}

TEST(StoredDrawingsTest, GivesNothingForAnythingButAJsonObject) {
    // Each input is either not an object, cut short, followed by extra text, or not valid UTF-8.
    const QByteArray cases[] = {
        "",
        "[]",
        "null",
        R"("signature")",
        R"({"dateStyle":"iso")",
        R"({"dateStyle":"iso"} x)",
        QByteArray("{\"dateStyle\":\"\xff\"}"),  // not UTF-8
    };
    for (const QByteArray& bytes : cases) EXPECT_FALSE(decodeStoredDrawings(bytes)) << bytes.constData();
}

}  // namespace
}  // namespace quillet
