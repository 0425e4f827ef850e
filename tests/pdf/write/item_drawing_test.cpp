/*
 * Tests drawing placed items onto the pages of a saved update. drawItem queues each draw record in
 * bench.edits, and applyPageEdits then writes the content streams, resource entries and image
 * objects into the update. The tests compare the decoded content byte for byte, inspect each
 * page's Contents array and Resources, and check the messages that drawItem raises for bad
 * records.
 */
#include "pdf/write/item_drawing.h"

#include <gtest/gtest.h>

#include "pdf/read/stream_decoder.h"
#include "save_fixtures.h"

using namespace quillet;

namespace {

std::string onePage(const std::string& pageEntries) {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] >>")
        .object(3, "<< /Type /Page /MediaBox [0 0 612 792] " + pageEntries + " >>")
        .object(4, "<< /Type /Page /MediaBox [0 0 612 792] /Rotate 90 >>")
        .stream(5, "", "0 0 1 rg");
    return b.withXrefTable();
}

std::shared_ptr<PdfDict> savedPage(SaveBench& bench, size_t index) {
    return asShared<PdfDict>(bench.update.resolve(pages(*bench.document)[index].ref));
}

// The new content of a page after the edits are applied, without the leading "\nQ\n".
std::string newContent(SaveBench& bench, size_t index) {
    // Applies the edits before reading, so the last Contents item is the stream that holds the new
    // drawing.
    bench.edits.applyPageEdits(bench.update, bench.font);
    auto contents = as<PdfArray>(savedPage(bench, index)->get("Contents"));
    auto stream = asShared<PdfStream>(bench.update.resolve(contents->items.back()));
    return decodeStream({*stream, identityResolver, kDefaultDecodeLimit}).substr(3);
}

std::string drawError(const DrawRecord& record) {
    // Each call uses a fresh two-page bench, so page index 2 is out of range.
    SaveBench bench(onePage(""));
    try {
        drawItem(record, bench.update, bench.font, bench.edits);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(no error)";
}

InkDraw inkWithPoints(size_t count) {
    // A single stroke of identical points, used to probe the point limit.
    InkDraw ink{0, 10, 10, 100, 50, {InkStroke(count, InkPoint{0.5, 0.5})}, 1};
    return ink;
}

}  // namespace

TEST(ItemDrawing, MarksByteForByte) {
    SaveBench bench(onePage(""));
    drawItem(MarkDraw{0, 100, 100, 14, MarkKind::check}, bench.update, bench.font, bench.edits);
    drawItem(MarkDraw{1, 0, 0, 10, MarkKind::cross}, bench.update, bench.font, bench.edits);
    // The first cm flips y so that it runs down from the top of the 792 point page; the second
    // flips again around the item, at y 100 + 14 = 114.
    EXPECT_EQ(
        newContent(bench, 0),
        "q 1 0 0 -1 0 792 cm 1 0 0 -1 100 114 cm 0.0667 0.0667 0.0667 RG 0.0667 0.0667 0.0667 rg 1.68 w 1 J "
        "1 j 1.68 7 m 5.6 2.52 l 12.6 11.9 l S Q\n");
    EXPECT_EQ(
        newContent(bench, 1),
        "q 0 1 1 0 0 0 cm 1 0 0 -1 0 10 cm 0.0667 0.0667 0.0667 RG 0.0667 0.0667 0.0667 rg 1.2 w 1 J 1 j "
        "1.5 1.5 m 8.5 8.5 l 1.5 8.5 m 8.5 1.5 l S Q\n");
}

TEST(ItemDrawing, ContentsWrapTheOldContent) {
    {
        SaveBench bench(onePage("/Contents 5 0 R"));
        drawItem(MarkDraw{0, 0, 0, 14, MarkKind::check}, bench.update, bench.font, bench.edits);
        bench.edits.applyPageEdits(bench.update, bench.font);
        auto contents = as<PdfArray>(savedPage(bench, 0)->get("Contents"));
        // A single old stream is wrapped as [q, old, new], and the leading "q\n" stream is left
        // unfiltered.
        ASSERT_EQ(contents->items.size(), 3u);
        EXPECT_EQ(as<PdfRef>(contents->items[1])->number, 5);
        EXPECT_EQ(as<PdfStream>(bench.update.resolve(contents->items[0]))->data, "q\n");
        EXPECT_FALSE(as<PdfStream>(bench.update.resolve(contents->items[0]))->dict->has("Filter"));
    }
    {
        SaveBench bench(onePage("/Contents [5 0 R 5 0 R]"));
        drawItem(MarkDraw{0, 0, 0, 14, MarkKind::check}, bench.update, bench.font, bench.edits);
        bench.edits.applyPageEdits(bench.update, bench.font);
        // Two old entries give 4 items, and no old content gives 2.
        EXPECT_EQ(as<PdfArray>(savedPage(bench, 0)->get("Contents"))->items.size(), 4u);
    }
    {
        SaveBench bench(onePage(""));
        drawItem(MarkDraw{0, 0, 0, 14, MarkKind::check}, bench.update, bench.font, bench.edits);
        bench.edits.applyPageEdits(bench.update, bench.font);
        EXPECT_EQ(as<PdfArray>(savedPage(bench, 0)->get("Contents"))->items.size(), 2u);
    }
}

TEST(ItemDrawing, ResourceNamesAvoidTheExistingOnes) {
    // The existing QkF0 and QkIm0 force the new names to start at QkF1 and QkIm1.
    SaveBench bench(onePage("/Resources << /Font << /QkF0 5 0 R >> /XObject << /QkIm0 5 0 R >> >>"));
    auto pixels = std::make_shared<const std::vector<std::uint8_t>>(16, 0x80);
    drawItem(TextDraw{0, 10, 10, "Hi", 12}, bench.update, bench.font, bench.edits);
    drawItem(TextDraw{0, 10, 40, "there", 12}, bench.update, bench.font, bench.edits);
    drawItem(TextDraw{1, 10, 40, "page two", 12}, bench.update, bench.font, bench.edits);
    drawItem(ImageDraw{0, 10, 10, 20, 20, pixels, 2, 2}, bench.update, bench.font, bench.edits);
    drawItem(ImageDraw{0, 10, 10, 20, 20, pixels, 2, 2}, bench.update, bench.font, bench.edits);
    bench.edits.applyPageEdits(bench.update, bench.font);
    auto resources = as<PdfDict>(savedPage(bench, 0)->get("Resources"));
    auto fonts = as<PdfDict>(resources->get("Font"));
    auto xobjects = as<PdfDict>(resources->get("XObject"));
    EXPECT_TRUE(fonts->has("QkF0"));
    EXPECT_TRUE(fonts->has("QkF1"));
    EXPECT_EQ(fonts->size(), 2u);  // both texts share one name
    EXPECT_TRUE(xobjects->has("QkIm1"));
    // Each image draw gets its own name, even with identical pixels.
    EXPECT_TRUE(xobjects->has("QkIm2"));
    auto otherFonts = as<PdfDict>(as<PdfDict>(savedPage(bench, 1)->get("Resources"))->get("Font"));
    // Page 2 has no fonts of its own, so it reuses the name QkF0, which points at the same font
    // object as page 1's QkF1.
    EXPECT_TRUE(samePdfValue(otherFonts->get("QkF0"), fonts->get("QkF1")));  // one embedded font object
    // The image and its soft mask.
    auto image = as<PdfStream>(bench.update.resolve(xobjects->get("QkIm1")));
    EXPECT_TRUE(isName(image->dict->get("ColorSpace"), "DeviceRGB"));
    auto mask = as<PdfStream>(bench.update.resolve(image->dict->get("SMask")));
    EXPECT_TRUE(isName(mask->dict->get("ColorSpace"), "DeviceGray"));
    // The 16 bytes of the 2x2 image give a DeviceRGB stream and a 4-byte DeviceGray soft mask
    // holding the 0x80 values.
    EXPECT_EQ(decodeStream({*mask, identityResolver, kDefaultDecodeLimit}), std::string(4, '\x80'));
}

TEST(ItemDrawing, TextLinesAndTheImageFrame) {
    SaveBench bench(onePage(""));
    auto pixels = std::make_shared<const std::vector<std::uint8_t>>(4, 0);
    drawItem(TextDraw{0, 101, 50, "A\r\nB", 10}, bench.update, bench.font, bench.edits);
    drawItem(ImageDraw{0, 10, 20, 30, 40, pixels, 1, 1}, bench.update, bench.font, bench.edits);
    const std::string content = newContent(bench, 0);
    const std::string a = encodeText(bench.font, u"A"), b = encodeText(bench.font, u"B");
    // PublicSans' ascender is 1900 of 2000 units: 9.5 at size 10.
    EXPECT_EQ(
        content,
        "q 1 0 0 -1 0 792 cm 1 0 0 -1 101 50 cm BT /QkF0 10 Tf 0.0667 0.0667 0.0667 rg 1 0 0 1 0 -9.5 Tm " +
            a + " Tj 1 0 0 1 0 -21.5 Tm " + b +
            " Tj ET Q\nq 1 0 0 -1 0 792 cm 1 0 0 -1 10 60 cm 30 0 0 40 0 0 cm /QkIm0 Do Q\n");
}

TEST(ItemDrawing, InkPaths) {
    SaveBench bench(onePage(""));
    // Each point maps to x*100, (1-y)*50 within the box; the empty stroke draws nothing.
    InkDraw ink{0,   0,  0,
                100, 50, {{{0.5, 0.5}}, {}, {{0, 0}, {1, 1}}, {{0, 1}, {0.5, 0}, {1, 1}}, {{-1, 2}, {2, -1}}},
                1.5};
    drawItem(ink, bench.update, bench.font, bench.edits);
    EXPECT_EQ(newContent(bench, 0),
              "q 1 0 0 -1 0 792 cm 1 0 0 -1 0 50 cm 0.0431 0.1647 0.4353 RG 1.5 w 1 J 1 j "
              "50 25 m 50.01 25 l "                                     // one point: a tiny segment
              "0 50 m 100 0 l "                                         // two points: a straight line
              "0 0 m 33.3333 33.3333 58.3333 41.6667 75 25 c 100 0 l "  // through the midpoint
              "0 0 m 100 50 l "                                         // clamped to the box
              "S Q\n");
}

TEST(ItemDrawing, Failures) {
    auto pixels = std::make_shared<const std::vector<std::uint8_t>>(15, 0);
    // A 15-byte buffer for 2x2 pixels and a null buffer are both rejected as invalid images.
    EXPECT_EQ(drawError(ImageDraw{0, 0, 0, 10, 10, pixels, 2, 2}), "The signature image is invalid.");
    EXPECT_EQ(drawError(ImageDraw{0, 0, 0, 10, 10, nullptr, 0, 0}), "The signature image is invalid.");
    EXPECT_EQ(drawError(inkWithPoints(20000)), "(no error)");
    // Exactly 20000 points are allowed, and one more is rejected.
    EXPECT_EQ(drawError(inkWithPoints(20001)), "The signature has too many points.");
    EXPECT_EQ(drawError(MarkDraw{2, 0, 0, 14, MarkKind::check}),
              "An item is placed on a page that does not exist.");
    EXPECT_EQ(drawError(MarkDraw{-1, 0, 0, 14, MarkKind::check}),
              "An item is placed on a page that does not exist.");
    // Each character the font lacks is named once, and the names are separated by spaces.
    EXPECT_EQ(drawError(TextDraw{0, 0, 0, "Jane \xD0\x96\xD0\x96 \xE4\xB8\xAD", 12}),
              "These characters cannot be written into a PDF here: \xD0\x96 \xE4\xB8\xAD");
}
