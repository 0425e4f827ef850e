/*
 * Tests decodePicture. It turns PNG, JPEG or WebP bytes into a Picture of straight RGBA, row by
 * row. It scales the picture so that its longer side is at most 1600 and turns it as its EXIF
 * orientation says. Oversized or unreadable input makes it throw UserMessageError with a message
 * meant for the user. The helpers encode QImages into memory and return the error message, so that
 * tests can compare failures as strings.
 */
#include "signatures/picture_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <string>

#include "errors/user_message_error.h"

namespace quillet {
namespace {

// A save that fails records a non-fatal failure and returns whatever bytes were written.
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

QImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// An APP1 segment whose EXIF data says "rotate 90° clockwise to show".
QByteArray withRotationTag(QByteArray jpeg) {
    static const char kExifRotate90[] =
        "\xFF\xE1\x00\x22"
        "Exif\0\0"
        "MM\0*\0\0\0\x08"
        "\0\x01"
        "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"
        "\0\0\0\0";
    // The segment goes in at offset 2, right after the JPEG start-of-image marker. sizeof − 1
    // drops the literal's closing null, and passing the length keeps the embedded zero bytes.
    return jpeg.insert(2, QByteArray(kExifRotate90, sizeof kExifRotate90 - 1));
}

// Returns the UserMessageError text, or "(decoded)" when nothing was thrown. Other exceptions
// propagate and fail the test.
std::string failure(const QByteArray& bytes) {
    try {
        decodePicture(bytes);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(decoded)";
}

TEST(DecodePictureTest, GivesStraightRgbaRowByRow) {
    QImage image(3, 2, QImage::Format_ARGB32);
    // Alpha values of 128, 0 and 4 show that colour is not premultiplied: qRgba(0, 200, 0, 0) must
    // come back as 0, 200, 0, 0.
    const QRgb pixels[] = {qRgba(10, 20, 30, 128), qRgba(255, 0, 0, 255), qRgba(0, 200, 0, 0),
                           qRgba(1, 2, 3, 4),      qRgba(0, 0, 255, 255), qRgba(9, 9, 9, 255)};
    // Pixel i goes to column i % 3 and row i / 3.
    for (int i = 0; i < 6; ++i) image.setPixel(i % 3, i / 3, pixels[i]);

    const Picture picture = decodePicture(encode(image, "png"));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(picture.rgba, (std::vector<std::uint8_t>{10, 20, 30, 128, 255, 0, 0,   255, 0, 200, 0, 0,  //
                                                       1,  2,  3,  4,   0,   0, 255, 255, 9, 9,   9, 255}));
}

TEST(DecodePictureTest, DecodesJpegAndWebp) {
    for (const char* format : {"jpeg", "webp"}) {
        const Picture picture = decodePicture(encode(filled(40, 30, QColor(20, 40, 160)), format));
        ASSERT_EQ(picture.width, 40) << format;
        ASSERT_EQ(picture.height, 30) << format;
        ASSERT_EQ(picture.rgba.size(), 40u * 30 * 4);
        // Lossy, so close to the colour rather than equal.
        EXPECT_NEAR(picture.rgba[0], 20, 4) << format;
        EXPECT_NEAR(picture.rgba[1], 40, 4) << format;
        EXPECT_NEAR(picture.rgba[2], 160, 4) << format;
        EXPECT_EQ(picture.rgba[3], 255) << format;
    }
}

TEST(DecodePictureTest, ScalesLargePicturesToTheLongestSideAllowed) {
    struct Case {
        const char* format;
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // The scale is 1600 over the longer side. For 4000 × 3000 that gives 0.4, so 1600 × 1200. 3200
    // × 1001 scales by 0.5, giving 1600 × 500.5, which rounds to 501. For 1601 × 3, 3 × 1600 /
    // 1601 ≈ 2.998 rounds to 3.
    const Case cases[] = {
        {"jpeg", 4000, 3000, 1600, 1200}, {"png", 2000, 1500, 1600, 1200},
        {"webp", 1500, 2000, 1200, 1600}, {"png", 3200, 1001, 1600, 501},  // 500.5 rounds up
        {"png", 1600, 1600, 1600, 1600},  {"png", 1601, 3, 1600, 3},
    };
    for (const Case& c : cases) {
        const Picture picture = decodePicture(encode(filled(c.width, c.height, Qt::white), c.format));
        EXPECT_EQ(picture.width, c.expectedWidth) << c.format << " " << c.width << "x" << c.height;
        EXPECT_EQ(picture.height, c.expectedHeight) << c.format << " " << c.width << "x" << c.height;
        EXPECT_EQ(picture.rgba.size(), static_cast<std::size_t>(picture.width) * picture.height * 4);
    }
}

TEST(DecodePictureTest, TurnsAPhotoAsItsExifDataSays) {
    const QByteArray jpeg = withRotationTag(encode(filled(4000, 3000, Qt::white), "jpeg"));
    // The 4000 × 3000 photo is scaled to 1600 × 1200, and the rotation tag swaps the sides.
    const Picture picture = decodePicture(jpeg);
    EXPECT_EQ(picture.width, 1200);
    EXPECT_EQ(picture.height, 1600);
}

TEST(DecodePictureTest, RefusesFilesOverTheLimitBeforeDecoding) {
    QByteArray png = encode(filled(8, 8, Qt::white), "png");
    // Zero bytes pad the PNG to one byte over kMaxPictureFileBytes.
    png.append(kMaxPictureFileBytes - png.size() + 1, '\0');
    EXPECT_EQ(failure(png), "The file is larger than 15 MB.");
    // At the limit the bytes are decoded: these are no picture.
    EXPECT_EQ(failure(QByteArray(kMaxPictureFileBytes, '\0')), "This picture could not be read.");
}

TEST(DecodePictureTest, RefusesWhatIsNoPngJpegOrWebp) {
    const QByteArray png = encode(filled(200, 100, Qt::white), "png");
    const QByteArray jpeg = encode(filled(200, 100, Qt::white), "jpeg");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("this is not a picture")},
        {"bmp", encode(filled(20, 10, Qt::white), "bmp")},
        {"gif", QByteArray("GIF89a\x01\0\x01\0\0\0\0;", 13)},
        {"png cut inside its header", png.left(20)},
        {"png cut in its data", png.left(png.size() / 2)},
        {"jpeg cut before its frame", jpeg.left(40)},
    };
    for (const auto& c : cases) EXPECT_EQ(failure(c.bytes), "This picture could not be read.") << c.name;
}

}  // namespace
}  // namespace quillet
