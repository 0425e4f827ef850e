/*
 * Keeps the widgets over one page in step with the editing session: field markers for the current
 * page's fields, one ItemOverlay per placed item on the page, and the resize handle and toolbar
 * for the selected item. sync updates markers, then items, then the selection, because the
 * selection's box is read from the item overlays just updated. Taps from markers, items and the
 * handle all arrive at tapAt, which converts page pixels to points for tapOnPage. Edit requests
 * from items and the toolbar open the text dialog.
 */
#include "ui/items/page_overlays.h"

#include <QWidget>
#include <optional>

#include "ui/items/field_marker.h"
#include "ui/items/item_overlay.h"
#include "ui/items/item_placement.h"
#include "ui/items/item_text_dialog.h"
#include "ui/items/item_toolbar.h"
#include "ui/items/resize_handle.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

PageOverlays::PageOverlays(AppContext& context, QWidget* page, QWidget* surroundings)
    : QObject(page),
      context_(context),
      page_(page),
      surroundings_(surroundings),
      handle_(new ResizeHandle(context, surroundings)),
      toolbar_(new ItemToolbar(context, surroundings)) {
    // Both stay hidden until syncSelection finds a selected item.
    handle_->hide();
    toolbar_->hide();
    connect(toolbar_, &ItemToolbar::editRequested, this, &PageOverlays::edit);
    connect(handle_, &ResizeHandle::tapped, this,
            [this](QPointF inSurroundings) { tapAt(page_->mapFrom(surroundings_, inSurroundings)); });
}

void PageOverlays::sync(double scale) {
    scale_ = scale;
    syncMarkers();
    syncItems();
    syncSelection();
}

ItemOverlay* PageOverlays::overlayOf(std::int64_t id) const {
    const auto found = overlays_.find(id);
    return found == overlays_.end() ? nullptr : found->second;
}

void PageOverlays::syncMarkers() {
    const EditingSession& session = context_.session;
    const int page = session.currentPage();
    const EngineDocument* document = session.document().get();
    // Markers are rebuilt only when the document, the page or the number of fields changes.
    // Otherwise the existing markers just get a new look below.
    if (document != markedDocument_ || page != markedPage_ || session.fields().size() != markedFields_) {
        for (FieldMarker* marker : markers_) {
            marker->hide();
            marker->deleteLater();
        }
        markers_.clear();
        markedDocument_ = document;
        markedPage_ = page;
        markedFields_ = session.fields().size();
        for (const FormField& field : session.fields()) {
            // Hidden fields and push buttons get no marker. A field with several placements on
            // this page gets one marker per placement.
            if (field.hidden || field.kind == FieldKind::push) continue;
            for (const FieldPlacement& placement : field.placements) {
                if (placement.pageIndex != static_cast<size_t>(page)) continue;
                auto* marker = new FieldMarker(context_, field, placement, page_);
                connect(marker, &FieldMarker::tapped, this, &PageOverlays::tapAt);
                markers_.push_back(marker);
            }
        }
        // Below every item, the first field lowest.
        for (auto marker = markers_.rbegin(); marker != markers_.rend(); ++marker) (*marker)->lower();
    }
    for (FieldMarker* marker : markers_) {
        const FormField& field = marker->field();
        // The look is refreshed on every sync: whether the field takes an answer, whether an
        // answer is stored under its full name, and its current value.
        marker->show(MarkerLook{acceptsAnswer(field), session.answers().find(field.fullName) != nullptr,
                                session.currentValue(field)},
                     scale_);
    }
}

void PageOverlays::syncItems() {
    const EditingSession& session = context_.session;
    const std::vector<PlacedItem> onPage = session.itemsOnPage();
    std::vector<std::int64_t> order;
    order.reserve(onPage.size());
    std::map<std::int64_t, ItemOverlay*> kept;
    for (const PlacedItem& item : onPage) {
        // Existing overlays are reused, so an item keeps its widget, and any press or drag state
        // in it, across syncs.
        ItemOverlay* overlay = overlayOf(item.id);
        if (!overlay) {
            overlay = new ItemOverlay(context_, page_);
            connect(overlay, &ItemOverlay::tapped, this, &PageOverlays::tapAt);
            connect(overlay, &ItemOverlay::editRequested, this, &PageOverlays::edit);
        }
        overlay->show(item, session.selectedItemId() == item.id, scale_);
        kept.emplace(item.id, overlay);
        order.push_back(item.id);
    }
    // An overlay may be in the middle of its own event when its item goes.
    for (auto& [id, overlay] : overlays_) {
        if (kept.count(id)) continue;
        overlay->hide();
        overlay->deleteLater();
    }
    // Only overlays for items still on the page stay in the map.
    overlays_ = std::move(kept);
    // The stack is rebuilt only when the order changed. Raising each overlay in order leaves the
    // last item on top.
    if (order != stacked_) {
        for (std::int64_t id : order) overlays_.at(id)->raise();
        stacked_ = std::move(order);
    }
}

void PageOverlays::syncSelection() {
    const std::optional<std::int64_t> selected = context_.session.selectedItemId();
    ItemOverlay* overlay = selected ? overlayOf(*selected) : nullptr;
    if (!overlay) {
        handle_->hide();
        toolbar_->hide();
        return;
    }
    // The overlay's box in the surroundings' pixels: the page's position plus the overlay's
    // position within the page.
    const QRect box(page_->pos() + overlay->pos(), overlay->size());
    handle_->place(*selected, QPointF(box.left() + box.width(), box.top() + box.height()), scale_);
    handle_->show();
    handle_->raise();
    toolbar_->place(*selected, isTyped(overlay->item().kind), box);
}

void PageOverlays::tapAt(QPointF onPage) {
    // Page pixels become points: at scale 2, a tap at (100, 60) becomes (50, 30).
    tapOnPage(page_->window(), context_, onPage / scale_);
}

void PageOverlays::edit(std::int64_t id) {
    // The dialog is parented to the page's window.
    editItemText(page_->window(), context_, id);
}

}  // namespace quillet
