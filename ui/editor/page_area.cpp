/*
 * Lays out the current page in a canvas that scrolls inside the area. refresh multiplies the fit
 * scale by the zoom and sizes the canvas to the page plus its margins, never smaller than the
 * viewport. It places the page view in the canvas and passes the same scale to the page view and
 * the overlays. setZoom keeps an anchor point fixed: it measures the point before refresh and sets
 * the scroll bars after. The wheel asks for a zoom step when Ctrl is held, turns the page once a
 * whole step has pushed past an edge, and otherwise scrolls. Taps arrive in pixels and reach
 * tapOnPage in points, divided by the current scale.
 */
#include "ui/editor/page_area.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>

#include "session/render_page.h"
#include "ui/editor/page_geometry.h"
#include "ui/editor/page_view.h"
#include "ui/items/item_placement.h"
#include "ui/items/page_overlays.h"
#include "ui/shell/app_context.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

// The canvas starts without a parent; setWidget below hands it to the scroll area. The page view
// and the overlays are children of the canvas.
PageArea::PageArea(AppContext& context, QWidget* parent)
    : QScrollArea(parent),
      context_(context),
      canvas_(new QWidget),
      page_(new PageView(canvas_)),
      overlays_(new PageOverlays(context, page_, canvas_)) {
    setObjectName(QStringLiteral("pageArea"));
    setAccessibleName(QStringLiteral("Page area"));
    setFrameShape(QFrame::NoFrame);
    // refresh sizes the canvas itself, so the scroll area must not stretch it to the viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas_->setObjectName(QStringLiteral("pageCanvas"));
    // A tap on the page or an item gives it the focus, and with it the item keys.
    setFocusPolicy(Qt::StrongFocus);
    page_->setWaitingText(context.translate(QStringLiteral("Drawing page\u2026")));
    setWidget(canvas_);
    connect(page_, &PageView::tapped, this,
            [this](QPointF position) { tapOnPage(window(), context_, position / scale_); });
    connect(page_, &PageView::drawnRoughly, this, [this](int pageIndex) {
        showNotice(context_, QString::fromStdString(roughDrawingNotice(pageIndex)));
    });
    connect(&context.session, &EditingSession::changed, this, &PageArea::refresh);
}

void PageArea::setZoom(double zoom, std::optional<QPoint> anchor) {
    // Takes the anchor relative to the page view. canvas_->pos() is the negated scroll offset, so
    // subtracting it adds the scroll position back.
    const QPointF at = anchor.value_or(viewport()->rect().center());
    const QPointF before = at - QPointF(canvas_->pos()) - QPointF(page_->pos());
    const double oldScale = scale_;
    zoom_ = zoom;
    refresh();
    // Before the first layout, or with no document, scale_ is 0, so there is no ratio to keep the
    // point by.
    if (oldScale <= 0 || scale_ <= 0) return;
    // The same page point at the new scale. For example, 100 px into the page at scale 1 becomes
    // 200 px at scale 2, and scrolling by that position minus the anchor puts it back under the
    // anchor.
    const QPointF after = QPointF(page_->pos()) + before * (scale_ / oldScale);
    // The scroll bar clamps values outside its range, so near an edge the anchored point can still
    // move.
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(after.x() - at.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(after.y() - at.y())));
}

void PageArea::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        // Horizontal-only wheel events have a zero y delta and ask for nothing, yet they are still
        // accepted so Ctrl never scrolls.
        if (delta != 0) emit zoomStepRequested(delta > 0, event->position().toPoint());
        event->accept();
        return;
    }
    if (turnPageAtEdge(delta)) {
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

bool PageArea::turnPageAtEdge(int delta) {
    const QScrollBar* bar = verticalScrollBar();
    // A negative delta scrolls down, so it pushes against the bottom edge when the bar is at its
    // maximum. A positive delta pushes against the top edge at the minimum.
    const bool atEdge = delta < 0 ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum();
    // Any step that scrolls, or has no vertical part, drops what was gathered.
    if (delta == 0 || !atEdge) {
        pushedPastEdge_ = 0;
        return false;
    }
    // A touchpad sends many small steps: the page turns once a whole wheel
    // step has gone past the edge, and the steps after it start again.
    if ((pushedPastEdge_ < 0) != (delta < 0)) pushedPastEdge_ = 0;
    pushedPastEdge_ += delta;
    // With DefaultDeltasPerStep at 120, a touchpad sending -30 four times swallows the first
    // three. The fourth reaches -120 and turns the page.
    if (std::abs(pushedPastEdge_) < QWheelEvent::DefaultDeltasPerStep) return true;
    pushedPastEdge_ = 0;
    EditingSession& session = context_.session;
    const int page = session.currentPage() + (delta < 0 ? 1 : -1);
    // On the first or last page the step is still swallowed, but there is no page to turn to.
    if (page < 0 || page >= session.pageCount()) return true;
    session.goToPage(page);
    // Going back, the page before shows its bottom, where reading left it.
    verticalScrollBar()->setValue(delta < 0 ? verticalScrollBar()->minimum()
                                            : verticalScrollBar()->maximum());
    return true;
}

// Example: a 600 px-wide page in an 800 px viewport is below 800 - 24, so it is centred at x =
// 100. A 790 px page is not, so it sits at x = 12 in an 814 px canvas that scrolls.
void PageArea::refresh() {
    const EditingSession& session = context_.session;
    // With nothing to show, the previous layout and scale_ stay as they are.
    if (!session.document() || session.pageCount() == 0) return;
    const int pageIndex = session.currentPage();
    const PageSize page = session.pageSize(pageIndex);
    // The fit uses the whole area's size, and the zoom multiplies it. At zoom 1.0 the page fits
    // entirely.
    scale_ = fitScale(QSizeF(size()), page) * zoom_;
    const int boxWidth = static_cast<int>(std::lround(page.width * scale_));
    const int boxHeight = static_cast<int>(std::lround(page.height * scale_));
    const int margin = static_cast<int>(kPageMargin);
    const QSize area = viewport()->size();
    const int x = boxWidth < area.width() - 2 * margin ? (area.width() - boxWidth) / 2 : margin;
    canvas_->resize(std::max(area.width(), boxWidth + 2 * margin),
                    std::max(area.height(), boxHeight + 2 * margin));
    page_->setGeometry(x, margin, boxWidth, boxHeight);

    // The page's accessible name tells what a tap does now: placing the armed item, or filling a
    // field.
    const QString hint = session.armedKind()
                             ? QStringLiteral("Tap to place the %1.")
                                   .arg(QString::fromUtf8(itemKindLabel(*session.armedKind())).toLower())
                             : QStringLiteral("Tap a field to fill it.");
    const QString label = QStringLiteral("Page %1. %2").arg(pageIndex + 1).arg(hint);
    // Set only when it differs, because refresh runs on every session change and every resize.
    if (page_->accessibleName() != label) page_->setAccessibleName(label);
    page_->showPage(session.document(), pageIndex, scale_);
    overlays_->sync(scale_);
}

QPointF PageArea::viewCentre() const {
    if (scale_ <= 0) return {};
    // The viewport rectangle is moved into canvas coordinates and clipped to the page, which
    // leaves the part of the page in view.
    const QRect shown = viewport()->rect().translated(-canvas_->pos()).intersected(page_->geometry());
    const QPointF centre =
        shown.isEmpty() ? QPointF(page_->rect().center()) : QRectF(shown).center() - page_->pos();
    return centre / scale_;
}

void PageArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A new size changes the fit scale, so the page is laid out again.
    refresh();
}

}  // namespace quillet
