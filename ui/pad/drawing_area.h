#pragma once

#include <QImage>
#include <QWidget>
#include <cstddef>
#include <optional>

#include "signatures/stroke_recorder.h"

class QPainter;

namespace quillet {

// The pad's width and the area's width-to-height ratio for each kind.
constexpr int kDrawingAreaWidth = 520;
constexpr double kSignatureAreaRatio = 2.6;
constexpr double kInitialsAreaRatio = 2.0;

// The white surface of the drawing pad: records strokes from a mouse, a
// tablet pen or one finger, and draws them over the guide line.
class DrawingArea : public QWidget {
    Q_OBJECT

public:
    DrawingArea(double widthToHeight, const QColor& border, QWidget* parent = nullptr);

    const StrokeRecorder& recorder() const { return recorder_; }
    void clear();

signals:
    void strokesChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Pointer { down, move, up };
    void handle(Pointer pointer, QPointF position = {});
    bool handleTouch(QEvent* event);

    // Finished curve pieces go onto a layer once, so a redraw costs the same
    // however long the drawing has grown; only the open end of the last
    // stroke is drawn afresh each time.
    void bringLayerUpToDate();
    void resetLayer();
    void drawOpenEnd(QPainter& painter, const RawStroke& stroke) const;

    StrokeRecorder recorder_;
    QColor border_;
    QImage layer_;
    std::size_t layerStrokes_ = 0;  // strokes drawn on the layer completely
    std::size_t layerCurves_ = 0;   // curve pieces of the next stroke drawn on it
    std::optional<int> touchId_;
};

}  // namespace quillet
