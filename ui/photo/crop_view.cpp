/*
 * Shows a photo scaled to fit inside small margins, shades it outside a crop frame kept in photo
 * pixels, and lets mouse and keys change that frame. scale() and pictureArea() map between photo
 * and screen. setPicture sets the frame to the whole photo. Drags and arrow keys go through
 * setCrop, which clamps the frame and emits cropChanged only on a real change. A press records the
 * grip, start point and start frame; each move and the release rebuild the frame from that start,
 * so rounding does not add up over a drag.
 */
#include "ui/photo/crop_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

constexpr QSize kViewSize(520, 300);
// How near the frame, in screen pixels, a press takes its edge.
constexpr double kGripReach = 10;
constexpr double kHandleSide = 8;
// One arrow key press moves the frame by this share of the photo.
constexpr double kKeyStepShare = 0.02;
constexpr int kShadeAlpha = 130;
// Room around the photo, so the frame's handles on its edges show whole.
constexpr double kMargin = kHandleSide / 2 + 1;

}  // namespace

CropView::CropView(QColor frameColour, QWidget* parent) : QWidget(parent), frameColour_(frameColour) {
    setObjectName(QStringLiteral("cropView"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void CropView::setPicture(const QImage& picture) {
    picture_ = picture;
    // The frame resets to the whole photo, and cropChanged is emitted even when it matches the old
    // frame.
    crop_ = {0, 0, picture.width(), picture.height()};
    update();
    emit cropChanged();
}

void CropView::setCrop(PictureRect crop) {
    const int minWidth = std::min(kMinCropSide, picture_.width());
    const int minHeight = std::min(kMinCropSide, picture_.height());
    // Size is clamped before position, so the position's range uses the clamped size. For a 100×60
    // photo, {95, 10, 20, 5} becomes width 20, height 8, x 80, y 10. The minimum falls below
    // kMinCropSide when the photo is smaller.
    crop.width = std::clamp(crop.width, minWidth, picture_.width());
    crop.height = std::clamp(crop.height, minHeight, picture_.height());
    crop.x = std::clamp(crop.x, 0, picture_.width() - crop.width);
    crop.y = std::clamp(crop.y, 0, picture_.height() - crop.height);
    if (crop == crop_) return;
    crop_ = crop;
    update();
    emit cropChanged();
}

QSize CropView::sizeHint() const {
    return kViewSize;
}

double CropView::scale() const {
    // Without a photo the divisions below would be by zero.
    if (picture_.isNull()) return 1;
    // The smaller fit keeps the whole photo inside the margins: a 1000×400 photo in a 520×300 view
    // gives min(510/1000, 290/400) = 0.51.
    return std::min((width() - 2 * kMargin) / picture_.width(), (height() - 2 * kMargin) / picture_.height());
}

QPointF CropView::onScreen(double x, double y) const {
    const QRectF area = pictureArea();
    return {area.left() + x * scale(), area.top() + y * scale()};
}

QRectF CropView::pictureArea() const {
    const QSizeF size(picture_.width() * scale(), picture_.height() * scale());
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QRectF CropView::frameOnScreen() const {
    return QRectF(onScreen(crop_.x, crop_.y), QSizeF(crop_.width * scale(), crop_.height * scale()));
}

void CropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) return;
    const QRectF area = pictureArea();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, picture_);
    const QRectF frame = frameOnScreen();
    QPainterPath shade;
    shade.addRect(area);
    shade.addRect(frame);
    // The path's default odd-even fill leaves the overlap clear, so only the photo outside the
    // frame is shaded.
    painter.fillPath(shade, QColor(0, 0, 0, kShadeAlpha));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(frameColour_, hasFocus() ? 2.5 : 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.setBrush(frameColour_);
    for (const QPointF corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
        painter.drawRect(
            QRectF(corner - QPointF(kHandleSide / 2, kHandleSide / 2), QSizeF(kHandleSide, kHandleSide)));
}

std::optional<CropView::Grip> CropView::gripAt(QPointF point) const {
    const QRectF frame = frameOnScreen();
    // A press more than kGripReach outside the frame takes no grip, so the drag that follows does
    // nothing.
    if (!frame.adjusted(-kGripReach, -kGripReach, kGripReach, kGripReach).contains(point))
        return std::nullopt;
    Grip grip{std::abs(point.x() - frame.left()) <= kGripReach,
              std::abs(point.y() - frame.top()) <= kGripReach,
              std::abs(point.x() - frame.right()) <= kGripReach,
              std::abs(point.y() - frame.bottom()) <= kGripReach};
    // A press inside and near no side moves the frame. A frame under twice kGripReach across on
    // screen can put a press near opposite sides, and near all four it also moves.
    if (!grip.left && !grip.top && !grip.right && !grip.bottom) grip = {true, true, true, true};
    return grip;
}

void CropView::mousePressEvent(QMouseEvent* event) {
    grip_ = gripAt(event->position());
    dragStart_ = event->position();
    cropAtStart_ = crop_;
}

void CropView::mouseMoveEvent(QMouseEvent* event) {
    if (grip_) dragTo(event->position());
}

void CropView::mouseReleaseEvent(QMouseEvent* event) {
    // The release applies the final point before the grip is dropped.
    if (grip_) dragTo(event->position());
    grip_.reset();
}

void CropView::dragTo(QPointF point) {
    const int dx = static_cast<int>(std::lround((point.x() - dragStart_.x()) / scale()));
    const int dy = static_cast<int>(std::lround((point.y() - dragStart_.y()) / scale()));
    const PictureRect start = cropAtStart_;
    int left = start.x, top = start.y, right = start.x + start.width, bottom = start.y + start.height;
    const bool moving = grip_->left && grip_->right && grip_->top && grip_->bottom;
    // A move keeps the size and leaves setCrop to push the frame back inside the photo.
    if (moving) return setCrop({start.x + dx, start.y + dy, start.width, start.height});
    const int minWidth = std::min(kMinCropSide, picture_.width());
    const int minHeight = std::min(kMinCropSide, picture_.height());
    // Each moved side is clamped so the frame keeps the minimum size and stays on the photo. From
    // {10, 10, 50, 40} with the left grip and dx 48, left becomes clamp(58, 0, 52) = 52, giving
    // width 8. The right clamp reads the already moved left.
    if (grip_->left) left = std::clamp(left + dx, 0, right - minWidth);
    if (grip_->right) right = std::clamp(right + dx, left + minWidth, picture_.width());
    if (grip_->top) top = std::clamp(top + dy, 0, bottom - minHeight);
    if (grip_->bottom) bottom = std::clamp(bottom + dy, top + minHeight, picture_.height());
    setCrop({left, top, right - left, bottom - top});
}

void CropView::keyPressEvent(QKeyEvent* event) {
    // The step is at least one pixel: a 30-pixel-wide photo gives int(0.6) = 0, raised to 1, while
    // a 1000-pixel one gives 20.
    const int stepX = std::max(1, static_cast<int>(picture_.width() * kKeyStepShare));
    const int stepY = std::max(1, static_cast<int>(picture_.height() * kKeyStepShare));
    int dx = 0, dy = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            dx = -stepX;
            break;
        case Qt::Key_Right:
            dx = stepX;
            break;
        case Qt::Key_Up:
            dy = -stepY;
            break;
        case Qt::Key_Down:
            dy = stepY;
            break;
        default:
            return QWidget::keyPressEvent(event);
    }
    // With Shift the width and height change, so the bottom-right corner moves; setCrop clamps
    // either result.
    if (event->modifiers() & Qt::ShiftModifier)
        setCrop({crop_.x, crop_.y, crop_.width + dx, crop_.height + dy});
    else
        setCrop({crop_.x + dx, crop_.y + dy, crop_.width, crop_.height});
}

}  // namespace quillet
