// The crop and tune dialog through its real widgets on the offscreen
// platform, on pictures made here: a planted dark edge cropped away with
// the mouse, a faint pen made whole by lowering the ink darkness with the
// keyboard, a quarter turn, and the slider's two ends.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <cmath>
#include <functional>

#include "app_harness.h"
#include "screenshot_saving.h"
#include "signatures/ink_extraction.h"
#include "signatures/signature_photo.h"
#include "ui/photo/crop_view.h"
#include "ui/photo/photo_tune_dialog.h"
#include "ui/shell/app_context.h"

using namespace quillet;
using testing_support::AppHarness;

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 300;
constexpr int kPaper = 240;
constexpr int kEdgeWidth = 14;

void setGrey(Picture& picture, int x, int y, int level) {
    std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    p[0] = p[1] = p[2] = static_cast<std::uint8_t>(level);
    p[3] = 255;
}

// Light paper with a wavy signature line three pixels thick whose pen fades
// in and out (170 where it presses, 205 where it barely touches), and,
// when asked, a black table edge down the left side.
Picture faintSignature(bool withEdge) {
    Picture picture{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * 4, 255)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) setGrey(picture, x, y, withEdge && x < kEdgeWidth ? 10 : kPaper);
    for (int x = 80; x < 520; ++x) {
        const int centre = static_cast<int>(150 + 60 * std::sin(x / 25.0));
        const int level = (x / 20) % 2 ? 205 : 170;
        for (int dy = -1; dy <= 1; ++dy) setGrey(picture, x, centre + dy, level);
    }
    return picture;
}

// Groups of touching ink pixels (alpha above 0) in the cut-out.
int inkPieces(const CutOut& cutOut) {
    std::vector<bool> seen(std::size_t(cutOut.width) * cutOut.height, false);
    const auto ink = [&](int x, int y) {
        return cutOut.rgba[(std::size_t(y) * cutOut.width + x) * 4 + 3] > 0;
    };
    int pieces = 0;
    for (int y0 = 0; y0 < cutOut.height; ++y0)
        for (int x0 = 0; x0 < cutOut.width; ++x0) {
            if (!ink(x0, y0) || seen[std::size_t(y0) * cutOut.width + x0]) continue;
            ++pieces;
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            seen[std::size_t(y0) * cutOut.width + x0] = true;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= cutOut.width || ny >= cutOut.height || !ink(nx, ny))
                            continue;
                        if (seen[std::size_t(ny) * cutOut.width + nx]) continue;
                        seen[std::size_t(ny) * cutOut.width + nx] = true;
                        stack.emplace_back(nx, ny);
                    }
            }
        }
    return pieces;
}

QPoint onScreen(const CropView& view, double x, double y) {
    return view.onScreen(x, y).toPoint();
}

class PhotoTuneWalk : public testing::Test {
protected:
    AppContext& context() { return *harness.app->context(); }

    AppHarness harness;
};

TEST_F(PhotoTuneWalk, CropAwayADarkEdgeAndLowerTheDarknessForAFaintPen) {
    PhotoTuneDialog dialog(context(), faintSignature(true), &harness.window);
    dialog.show();
    QApplication::processEvents();
    CropView& crop = *dialog.cropView();
    QSlider& slider = *dialog.darknessSlider();
    EXPECT_EQ(slider.value(), kMaxInkThreshold - (kPaper - kInkDarknessBelowPaper)) << "the automatic choice";

    // At first the edge is taken for ink: the cut-out reaches the photo's left side.
    ASSERT_TRUE(dialog.preview());
    EXPECT_GT(dialog.preview()->width, 460);
    const int brokenPieces = inkPieces(*dialog.preview());

    // Drag the frame's left edge past the table edge.
    QTest::mousePress(&crop, Qt::LeftButton, {}, onScreen(crop, 0, 150));
    QTest::mouseMove(&crop, onScreen(crop, 40, 150));
    QTest::mouseRelease(&crop, Qt::LeftButton, {}, onScreen(crop, 40, 150));
    EXPECT_NEAR(crop.crop().x, 40, 2);
    EXPECT_EQ(crop.crop().width + crop.crop().x, kWidth);
    ASSERT_TRUE(dialog.preview());
    EXPECT_LT(dialog.preview()->width, 460) << "only the signature's own width is left";

    // The faint pen is broken at the automatic darkness and whole below it.
    EXPECT_GT(inkPieces(*dialog.preview()), 5);
    slider.setFocus();
    for (int press = 0; press < 3; ++press) QTest::keyClick(&slider, Qt::Key_PageDown);
    EXPECT_EQ(slider.value(), kMaxInkThreshold - (kPaper - kInkDarknessBelowPaper) - 3 * slider.pageStep());
    ASSERT_TRUE(dialog.preview());
    EXPECT_EQ(inkPieces(*dialog.preview()), 1) << "broken into " << brokenPieces << " before";

    // The keyboard moves the frame: right a step, then back.
    crop.setFocus();
    const PictureRect before = crop.crop();
    QTest::keyClick(&crop, Qt::Key_Left);
    EXPECT_EQ(crop.crop().x, before.x - kWidth / 50);
    QTest::keyClick(&crop, Qt::Key_Right);
    EXPECT_EQ(crop.crop(), before);

    const QDir folder(QStringLiteral(QUILLET_BINARY_DIR "/screenshots"));
    QDir().mkpath(folder.path());
    testing_support::savePicture(dialog, folder, QStringLiteral("photo-tune"));

    QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("useButton")), Qt::LeftButton);
    ASSERT_TRUE(dialog.result());
    EXPECT_EQ(*dialog.result(), *dialog.preview());
}

// All ink or no ink is no signature: the blank-photo sentence shows and Use
// is off. A quarter turn stands the photo on its side.
TEST_F(PhotoTuneWalk, TheSlidersEndsAndAQuarterTurn) {
    PhotoTuneDialog dialog(context(), faintSignature(false), &harness.window);
    dialog.show();
    QApplication::processEvents();
    QSlider& slider = *dialog.darknessSlider();
    auto* use = dialog.findChild<QAbstractButton*>(QStringLiteral("useButton"));
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("photoTuneMessage"));
    slider.setFocus();
    for (const auto key : {Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(&slider, key);
        EXPECT_FALSE(dialog.preview()) << slider.value();
        EXPECT_FALSE(use->isEnabled());
        EXPECT_TRUE(message->isVisible());
        EXPECT_EQ(message->text().toStdString(), kNoSignatureFoundMessage);
    }
    slider.setValue(kMaxInkThreshold - 220);
    ASSERT_TRUE(dialog.preview());
    EXPECT_FALSE(message->isVisible());
    EXPECT_GT(dialog.preview()->width, dialog.preview()->height);

    QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("rotateButton")), Qt::LeftButton);
    EXPECT_EQ(dialog.cropView()->crop(), (PictureRect{0, 0, kHeight, kWidth}));
    ASSERT_TRUE(dialog.preview());
    EXPECT_LT(dialog.preview()->width, dialog.preview()->height);
}

}  // namespace
