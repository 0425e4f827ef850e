#pragma once

#include <QObject>
#include <QPointF>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace quillet {

struct AppContext;
class EngineDocument;
class FieldMarker;
class ItemOverlay;
class ItemToolbar;
class ResizeHandle;

// Everything drawn over the page box: the field markers, then the placed
// items in placement order, and for the selected item its resize handle and
// toolbar. Follows the session: overlays are kept per item and only moved,
// repainted, added or dropped as the items change.
class PageOverlays : public QObject {
    Q_OBJECT

public:
    // Markers and items are children of the page; the handle and toolbar,
    // which reach past the page's edges, children of its surroundings.
    PageOverlays(AppContext& context, QWidget* page, QWidget* surroundings);

    // Brings everything in line with the session at the scale.
    void sync(double scale);

    const std::vector<FieldMarker*>& markers() const { return markers_; }
    ItemOverlay* overlayOf(std::int64_t id) const;
    ResizeHandle* handle() const { return handle_; }
    ItemToolbar* toolbar() const { return toolbar_; }

private:
    void syncMarkers();
    void syncItems();
    void syncSelection();
    void tapAt(QPointF onPage);
    void edit(std::int64_t id);

    AppContext& context_;
    QWidget* page_;
    QWidget* surroundings_;
    double scale_ = 1;
    // The document and page the markers were made for.
    const EngineDocument* markedDocument_ = nullptr;
    int markedPage_ = -1;
    size_t markedFields_ = 0;
    std::vector<FieldMarker*> markers_;
    std::map<std::int64_t, ItemOverlay*> overlays_;
    std::vector<std::int64_t> stacked_;
    ResizeHandle* handle_;
    ItemToolbar* toolbar_;
};

}  // namespace quillet
