/*
 * Tests signatureFromPictureFile, which reads a picture file and returns either a cut-out of its
 * ink or a notice for the user, without throwing. The three cases are a missing file, a blank page
 * and a drawn line.
 */
#include "signatures/signature_photo.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace quillet {
namespace {

QString putPng(const QTemporaryDir& folder, const QString& name, const QImage& image) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The worker's part never throws: every way it fails is a notice.
TEST(SignatureFromPictureFileTest, GivesTheCutOutOrTheNoticeForIt) {
    QTemporaryDir folder;
    QImage white(200, 100, QImage::Format_RGB32);
    white.fill(Qt::white);
    // The painter lives in its own block so that it ends, and its drawing is finished, before
    // signed_ is saved.
    QImage signed_ = white;
    {
        QPainter painter(&signed_);
        painter.setPen(QPen(QColor(20, 30, 140), 4));
        painter.drawLine(20, 80, 180, 20);
    }
    // A missing file gets the same notice as an unreadable one.
    const SignaturePhotoResult missing = signatureFromPictureFile(folder.filePath("gone.png"));
    EXPECT_FALSE(missing.cutOut);
    EXPECT_EQ(missing.notice, "This picture could not be read.");

    const SignaturePhotoResult blank = signatureFromPictureFile(putPng(folder, "white.png", white));
    EXPECT_FALSE(blank.cutOut);
    EXPECT_EQ(blank.notice, "No signature was found in this picture. Use dark ink on light paper.");

    const SignaturePhotoResult line = signatureFromPictureFile(putPng(folder, "line.png", signed_));
    ASSERT_TRUE(line.cutOut);
    EXPECT_TRUE(line.notice.isEmpty());
    // The line spans 160 × 60, and the 4-pixel pen adds about 2 on each side, giving about 164 ×
    // 64. The tolerance of 3 allows for antialiasing.
    EXPECT_NEAR(line.cutOut->width, 164, 3);
    EXPECT_NEAR(line.cutOut->height, 64, 3);
}

}  // namespace
}  // namespace quillet
