#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "signatures/picture_framing.h"

namespace quillet {

// The photo, scaled to fit, under a crop frame. The frame's corners and
// edges are dragged to resize it and its inside to move it; the arrow keys
// move it and, with Shift, move its bottom-right corner. The frame never
// leaves the photo and never gets smaller than kMinCropSide photo pixels.
class CropView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinCropSide = 8;

    explicit CropView(QColor frameColour, QWidget* parent = nullptr);

    // Shows the photo with the frame around all of it.
    void setPicture(const QImage& picture);
    PictureRect crop() const { return crop_; }
    void setCrop(PictureRect crop);

    // Where a point of the photo, in its pixels, is shown.
    QPointF onScreen(double x, double y) const;

    QSize sizeHint() const override;

signals:
    void cropChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Which sides a drag moves: a corner two, an edge one, the inside all four.
    struct Grip {
        bool left = false, top = false, right = false, bottom = false;
    };

    QRectF pictureArea() const;
    double scale() const;
    QRectF frameOnScreen() const;
    std::optional<Grip> gripAt(QPointF point) const;
    void dragTo(QPointF point);

    QColor frameColour_;
    QImage picture_;
    PictureRect crop_;
    std::optional<Grip> grip_;
    QPointF dragStart_;
    PictureRect cropAtStart_;
};

}  // namespace quillet
