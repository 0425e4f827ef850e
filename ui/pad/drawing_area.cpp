/*
 * Turns mouse, tablet and single-finger touch events into recorder calls through handle().
 * Whenever the recorder reports a change, the finished curve pieces are added to a cached layer
 * image, the widget repaints and strokesChanged is emitted. layerStrokes_ and layerCurves_ record
 * how much of the recorder's strokes the layer already holds, and resetLayer sets both to zero
 * whenever it blanks the layer. paintEvent stacks the white rounded surface, the guide line, the
 * layer and the open end of the last stroke, then the border.
 */
#include "ui/pad/drawing_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabletEvent>
#include <QTouchEvent>
#include <cmath>

namespace quillet {

namespace {

constexpr QRgb kInkColor = 0x0B2A6F;
constexpr double kInkWidth = 3;
constexpr double kDotRadius = kInkWidth / 2;
constexpr QRgb kGuideColor = 0xCBD5E1;
constexpr double kGuideInset = 24;
// The guide sits at this share of the height: on a 200-pixel signature area it is at y = 144.
constexpr double kGuideHeightShare = 0.72;
constexpr double kCornerRadius = 8;

QPointF midpoint(QPointF a, QPointF b) {
    return (a + b) / 2;
}

QPen inkPen() {
    return QPen(QColor(kInkColor), kInkWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A stroke of n points is one curve: from the first point, a quadratic piece
// for every point k from 1 to n - 2 (control point k, ending halfway to
// point k + 1), then a straight line to the last point. Piece k is fixed
// once point k + 1 exists.
QPointF pieceStart(const RawStroke& stroke, std::size_t k) {
    // Piece 1 starts at the first point; each later piece starts at the midpoint where the
    // previous piece ended, so the pieces join without gaps.
    return k == 1 ? stroke[0] : midpoint(stroke[k - 1], stroke[k]);
}

void drawCurvePiece(QPainter& painter, const RawStroke& stroke, std::size_t k) {
    QPainterPath path(pieceStart(stroke, k));
    // Point k + 1 must exist, so k runs only up to size − 2.
    path.quadTo(stroke[k], midpoint(stroke[k], stroke[k + 1]));
    painter.drawPath(path);
}

std::size_t curvePieces(const RawStroke& stroke) {
    // A stroke of n points has n − 2 pieces. With 5 points, pieces 1 to 3 are drawn, then a line
    // runs from the midpoint of points 3 and 4 to point 4. A stroke of 0 or 1 point has no pieces.
    return stroke.size() >= 2 ? stroke.size() - 2 : 0;
}

}  // namespace

DrawingArea::DrawingArea(double widthToHeight, const QColor& border, QWidget* parent)
    : QWidget(parent),
      recorder_(QSizeF(kDrawingAreaWidth, std::round(kDrawingAreaWidth / widthToHeight))),
      border_(border) {
    setObjectName(QStringLiteral("drawingArea"));
    setFixedSize(kDrawingAreaWidth, static_cast<int>(std::round(kDrawingAreaWidth / widthToHeight)));
    // Without this attribute the widget receives no touch events.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::CrossCursor);
}

void DrawingArea::clear() {
    // If the clear reports no change, there is no repaint and no signal.
    if (!recorder_.clear()) return;
    // A finger still down after a clear is forgotten, so it must lift and press again to draw.
    touchId_.reset();
    resetLayer();
    update();
    emit strokesChanged();
}

bool DrawingArea::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TabletPress: {
            auto* pointer = static_cast<QSinglePointEvent*>(event);
            if (pointer->button() == Qt::LeftButton) handle(Pointer::down, pointer->position());
            return true;
        }
        case QEvent::MouseMove:
        case QEvent::TabletMove: {
            auto* pointer = static_cast<QSinglePointEvent*>(event);
            // A move only draws while the left button is held.
            if (pointer->buttons() & Qt::LeftButton) handle(Pointer::move, pointer->position());
            return true;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::TabletRelease:
            if (static_cast<QSinglePointEvent*>(event)->button() == Qt::LeftButton) handle(Pointer::up);
            return true;
        case QEvent::MouseButtonDblClick:
            return true;  // its press came before it
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            return handleTouch(event);
        default:
            return QWidget::event(event);
    }
}

// One finger draws: the first to touch, until it lifts; other fingers on the
// area at the same time are ignored.
bool DrawingArea::handleTouch(QEvent* event) {
    auto* touch = static_cast<QTouchEvent*>(event);
    if (event->type() == QEvent::TouchCancel) {
        // A cancelled touch ends the current stroke as if the finger had lifted.
        if (touchId_) handle(Pointer::up);
        touchId_.reset();
        return true;
    }
    for (const QEventPoint& point : touch->points()) {
        // A point starts a stroke only when no finger is being tracked and it has just pressed.
        if (!touchId_ && point.state() == QEventPoint::Pressed) {
            touchId_ = point.id();
            handle(Pointer::down, point.position());
            continue;
        }
        // Points of any finger other than the tracked one are skipped.
        if (!touchId_ || point.id() != *touchId_) continue;
        if (point.state() == QEventPoint::Released) {
            handle(Pointer::up);
            touchId_.reset();
        } else if (point.state() == QEventPoint::Updated) {
            handle(Pointer::move, point.position());
        }
    }
    return true;
}

void DrawingArea::handle(Pointer pointer, QPointF position) {
    bool changed = false;
    switch (pointer) {
        case Pointer::down:
            changed = recorder_.pointerDown(position);
            break;
        case Pointer::move:
            changed = recorder_.pointerMove(position);
            break;
        case Pointer::up:
            changed = recorder_.pointerUp();
            break;
    }
    if (!changed) return;
    // The layer is updated before update(), so the next paint already includes the new pieces.
    bringLayerUpToDate();
    update();
    emit strokesChanged();
}

void DrawingArea::resetLayer() {
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels: a 520×200 area at ratio 2 gives 1040×400.
    layer_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer_.setDevicePixelRatio(ratio);
    layer_.fill(Qt::transparent);
    layerStrokes_ = 0;
    layerCurves_ = 0;
}

void DrawingArea::bringLayerUpToDate() {
    // A layer that is missing, or made for another pixel ratio, is rebuilt blank; the loop then
    // redraws every stroke from the start.
    if (layer_.isNull() || layer_.devicePixelRatio() != devicePixelRatioF()) resetLayer();
    const std::vector<RawStroke>& strokes = recorder_.strokes();
    QPainter painter(&layer_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(inkPen());
    painter.setBrush(Qt::NoBrush);
    while (layerStrokes_ < strokes.size()) {
        const RawStroke& stroke = strokes[layerStrokes_];
        // Only the pieces after those already on the layer are drawn.
        for (std::size_t k = layerCurves_ + 1; k <= curvePieces(stroke); ++k)
            drawCurvePiece(painter, stroke, k);
        layerCurves_ = curvePieces(stroke);
        // The last stroke keeps its open end off the layer; paintEvent draws that end afresh each
        // time.
        if (layerStrokes_ + 1 == strokes.size()) break;  // the last stroke may still grow
        // A stroke that is over gets its end line or dot painted onto the layer once, and the
        // count moves on to the next stroke.
        drawOpenEnd(painter, stroke);
        ++layerStrokes_;
        layerCurves_ = 0;
    }
}

// A one-point stroke's dot, or the straight line that ends a longer stroke.
void DrawingArea::drawOpenEnd(QPainter& painter, const RawStroke& stroke) const {
    if (stroke.empty()) return;
    if (stroke.size() == 1) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kInkColor));
        painter.drawEllipse(stroke[0], kDotRadius, kDotRadius);
        painter.restore();
        return;
    }
    // The line starts at the midpoint of the last two points, or at the first point for a
    // two-point stroke, which gives a straight segment.
    painter.drawLine(pieceStart(stroke, stroke.size() - 1), stroke.back());
}

void DrawingArea::paintEvent(QPaintEvent*) {
    // This makes sure the layer exists at the current pixel ratio before it is drawn.
    if (layer_.isNull() || layer_.devicePixelRatio() != devicePixelRatioF()) bringLayerUpToDate();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres.
    const QRectF surface = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(surface, kCornerRadius, kCornerRadius);
    painter.fillPath(outline, Qt::white);
    // Clipping keeps the guide and the ink inside the rounded corners.
    painter.setClipPath(outline);

    const double guideY = kGuideHeightShare * height();
    painter.setPen(QPen(QColor(kGuideColor), 1));
    painter.drawLine(QPointF(kGuideInset, guideY), QPointF(width() - kGuideInset, guideY));

    painter.drawImage(QPointF(0, 0), layer_);
    const std::vector<RawStroke>& strokes = recorder_.strokes();
    // The last stroke is not yet on the layer in full, so its open end is drawn here.
    if (layerStrokes_ < strokes.size()) {
        painter.setPen(inkPen());
        drawOpenEnd(painter, strokes[layerStrokes_]);
    }

    // Clipping is switched off so the border is drawn whole along the outline.
    painter.setClipping(false);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

}  // namespace quillet
