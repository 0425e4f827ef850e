#pragma once

#include <QScrollArea>

namespace quillet {

struct AppContext;
class PageOverlays;
class PageView;

// The current page fitted into the area and multiplied by the zoom, with a
// margin of 12 on every side, centred while narrower than the area, always
// starting at the top; scrolls both ways when larger.
class PageArea : public QScrollArea {
    Q_OBJECT

public:
    explicit PageArea(AppContext& context, QWidget* parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // Logical pixels per point at which the page is shown now.
    double scale() const { return scale_; }
    PageView* pageView() const { return page_; }
    // The field markers and items over the page.
    PageOverlays* overlays() const { return overlays_; }

    // Lays the page out again from the session's state.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AppContext& context_;
    QWidget* canvas_;
    PageView* page_;
    PageOverlays* overlays_;
    double zoom_ = 1.0;
    double scale_ = 0;
};

}  // namespace quillet
