/*
 * Runs the crop-and-tune step. The photo, turned by quarterTurns_, is shown in a CropView. A crop
 * change, a slider change or the frame reset after a turn each runs refresh. refresh cuts the
 * framed photo out at the threshold read from the inverted slider, draws the result on a
 * checkerboard, shows the no-signature sentence when nothing is found and enables Use only when
 * something is. Use copies that preview into result_ and accepts.
 */
#include "ui/photo/photo_tune_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "signatures/ink_extraction.h"
#include "signatures/picture_framing.h"
#include "signatures/signature_photo.h"
#include "ui/controls/dialog_button.h"
#include "ui/controls/dialog_heading.h"
#include "ui/controls/style.h"
#include "ui/photo/crop_view.h"
#include "ui/shell/app_context.h"
#include "ui/state/item_geometry.h"

namespace quillet {

namespace {

constexpr int kCheckerSquare = 8;
constexpr QRgb kCheckerLight = 0xFFFFFF;
constexpr QRgb kCheckerDark = 0xD9D9D9;
constexpr int kPreviewHeight = 90;

QImage imageOf(const RgbaImage& picture) {
    // A size of zero or less gives a null image. The QImage constructor only borrows the buffer,
    // with rows of width × 4 bytes, and copy() gives the result its own pixels.
    if (picture.width <= 0 || picture.height <= 0) return {};
    return QImage(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                  QImage::Format_RGBA8888)
        .copy();
}

// The cut-out on a checkerboard, kPictureWidth points wide as the placed
// item starts, at most as tall as the preview's room.
QPixmap checkerPreview(const std::optional<CutOut>& cutOut) {
    const int width = static_cast<int>(kPictureWidth);
    // Height follows the cut-out's shape, capped at 90: a cut-out four times as wide as tall gets
    // a quarter of the width. With no cut-out the bare board is 45 high. max(width, 1) keeps a
    // zero width from dividing.
    const int height = cutOut ? std::min(kPreviewHeight, width * cutOut->height / std::max(cutOut->width, 1))
                              : kPreviewHeight / 2;
    // Integer division can give 0 for a very wide cut-out, so the pixmap is kept at least one
    // pixel high.
    QPixmap pixmap(width, std::max(height, 1));
    QPainter painter(&pixmap);
    // A square is dark when the sum of its column and row index is odd.
    for (int y = 0; y < pixmap.height(); y += kCheckerSquare)
        for (int x = 0; x < pixmap.width(); x += kCheckerSquare)
            painter.fillRect(
                x, y, kCheckerSquare, kCheckerSquare,
                QColor((x / kCheckerSquare + y / kCheckerSquare) % 2 ? kCheckerDark : kCheckerLight));
    if (!cutOut) return pixmap;
    const QImage image = imageOf(*cutOut);
    // The image is scaled to fit the pixmap without changing its shape, then centred across and
    // set at the top.
    const QSize fitted = image.size().scaled(pixmap.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((width - fitted.width()) / 2, 0), fitted), image);
    return pixmap;
}

}  // namespace

PhotoTuneDialog::PhotoTuneDialog(AppContext& context, Picture picture, QWidget* parent)
    : QDialog(parent),
      picture_(std::move(picture)),
      crop_(new CropView(context.colors.primary, this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      previewLabel_(new QLabel(this)),
      message_(new QLabel(this)),
      use_(dialogButton(context.translate(QStringLiteral("Use")), "useButton", "filled", this)) {
    const QString titleText = context.translate(QStringLiteral("Crop and tune the photo"));
    setObjectName(QStringLiteral("photoTuneDialog"));
    setWindowTitle(titleText);
    setAccessibleName(titleText);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    // SetFixedSize makes the dialog follow its contents as the preview's height changes.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(dialogHeading(titleText, style::signaturePad::kTitleScale, this));

    crop_->setAccessibleName(context.translate(QStringLiteral("Crop frame")));
    column->addWidget(crop_);

    auto* rotate = dialogButton(context.translate(QStringLiteral("Rotate")), "rotateButton", "text", this);
    auto* darknessLabel = new QLabel(context.translate(QStringLiteral("Ink darkness")), this);
    slider_->setObjectName(QStringLiteral("inkDarknessSlider"));
    slider_->setAccessibleName(darknessLabel->text());
    slider_->setRange(0, kMaxInkThreshold);
    // The slider holds kMaxInkThreshold minus the threshold, and refresh subtracts it back, so
    // moving the slider right lowers the threshold given to extractInkAt.
    slider_->setValue(kMaxInkThreshold - automaticInkThreshold(picture_));
    darknessLabel->setBuddy(slider_);
    auto* tools = new QHBoxLayout;
    tools->addWidget(rotate);
    tools->addSpacing(12);
    tools->addWidget(darknessLabel);
    tools->addWidget(slider_, 1);
    column->addLayout(tools);

    previewLabel_->setObjectName(QStringLiteral("cutOutPreview"));
    previewLabel_->setAccessibleName(context.translate(QStringLiteral("Cut-out preview")));
    column->addWidget(previewLabel_, 0, Qt::AlignHCenter);
    message_->setObjectName(QStringLiteral("photoTuneMessage"));
    message_->setText(context.translate(QString::fromLatin1(kNoSignatureFoundMessage)));
    message_->setWordWrap(true);
    column->addWidget(message_);

    auto* cancel = dialogButton(context.translate(QStringLiteral("Cancel")), "cancelButton", "text", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(use_);
    column->addLayout(buttons);

    connect(rotate, &QPushButton::clicked, this, &PhotoTuneDialog::rotate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(use_, &QPushButton::clicked, this, &PhotoTuneDialog::use);
    connect(crop_, &CropView::cropChanged, this, &PhotoTuneDialog::refresh);
    connect(slider_, &QSlider::valueChanged, this, &PhotoTuneDialog::refresh);
    // The connections come first, so the cropChanged from this setPicture runs the first refresh.
    crop_->setPicture(imageOf(picture_));
}

int PhotoTuneDialog::inkDarkness() const {
    return slider_->value();
}

Picture PhotoTuneDialog::framed() const {
    // The crop is in the turned photo's pixels because the view shows the turned image, so turning
    // must come before cropping.
    return croppedPicture(turnedPicture(picture_, quarterTurns_), crop_->crop());
}

void PhotoTuneDialog::rotate() {
    quarterTurns_ = (quarterTurns_ + 1) % 4;
    // setPicture resets the frame to the whole turned photo, dropping the old crop, and its
    // cropChanged refreshes the preview.
    crop_->setPicture(imageOf(turnedPicture(picture_, quarterTurns_)));
}

void PhotoTuneDialog::refresh() {
    // The cut-out is extracted again from the whole framed photo on every crop or slider change.
    preview_ = extractInkAt(framed(), kMaxInkThreshold - slider_->value());
    previewLabel_->setPixmap(checkerPreview(preview_));
    message_->setVisible(!preview_);
    use_->setEnabled(preview_.has_value());
}

void PhotoTuneDialog::use() {
    // A click while no cut-out was found does nothing.
    if (!preview_) return;
    result_ = preview_;
    accept();
}

}  // namespace quillet
