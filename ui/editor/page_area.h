#pragma once

#include <QScrollArea>
#include <optional>

namespace quillet {

struct AppContext;
class PageOverlays;
class PageView;

// The current page fitted into the area and multiplied by the zoom, with a
// margin of 12 on every side, centred while narrower than the area, always
// starting at the top; scrolls both ways when larger. The wheel scrolls the
// page, and past its top or bottom edge turns to the page before or after
// (one page view at a time, as the editor shows one page); with Ctrl held
// it asks for a zoom around the pointer.
class PageArea : public QScrollArea {
    Q_OBJECT

public:
    explicit PageArea(AppContext& context, QWidget* parent = nullptr);

    // Keeps the point of the page under the anchor (a point of the viewport,
    // its middle when none) where it is.
    void setZoom(double zoom, std::optional<QPoint> anchor = std::nullopt);
    double zoom() const { return zoom_; }
    // Logical pixels per point at which the page is shown now.
    double scale() const { return scale_; }
    PageView* pageView() const { return page_; }
    // The field markers and items over the page.
    PageOverlays* overlays() const { return overlays_; }

    // The middle of what the view shows of the page, in points.
    QPointF viewCentre() const;

    // Lays the page out again from the session's state.
    void refresh();

signals:
    // Ctrl and the wheel: a step in or out, around a point of the viewport.
    void zoomStepRequested(bool in, QPoint anchor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Turns the page when the wheel has gone a whole step past an edge.
    bool turnPageAtEdge(int delta);

    AppContext& context_;
    QWidget* canvas_;
    PageView* page_;
    PageOverlays* overlays_;
    double zoom_ = 1.0;
    double scale_ = 0;
    // How far the wheel went past the edge it pushes against.
    int pushedPastEdge_ = 0;
};

}  // namespace quillet
