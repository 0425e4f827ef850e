#include "ui/editor/page_area.h"

#include <QResizeEvent>
#include <cmath>

#include "session/render_page.h"
#include "ui/editor/page_geometry.h"
#include "ui/editor/page_view.h"
#include "ui/items/item_placement.h"
#include "ui/items/page_overlays.h"
#include "ui/shell/app_context.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

PageArea::PageArea(AppContext& context, QWidget* parent)
    : QScrollArea(parent),
      context_(context),
      canvas_(new QWidget),
      page_(new PageView(canvas_)),
      overlays_(new PageOverlays(context, page_, canvas_)) {
    setObjectName(QStringLiteral("pageArea"));
    setAccessibleName(QStringLiteral("Page area"));
    setFrameShape(QFrame::NoFrame);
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

void PageArea::setZoom(double zoom) {
    zoom_ = zoom;
    refresh();
}

void PageArea::refresh() {
    const EditingSession& session = context_.session;
    if (!session.document() || session.pageCount() == 0) return;
    const int pageIndex = session.currentPage();
    const PageSize page = session.pageSize(pageIndex);
    scale_ = fitScale(QSizeF(size()), page) * zoom_;
    const int boxWidth = static_cast<int>(std::lround(page.width * scale_));
    const int boxHeight = static_cast<int>(std::lround(page.height * scale_));
    const int margin = static_cast<int>(kPageMargin);
    const QSize area = viewport()->size();
    const int x = boxWidth < area.width() - 2 * margin ? (area.width() - boxWidth) / 2 : margin;
    canvas_->resize(std::max(area.width(), boxWidth + 2 * margin),
                    std::max(area.height(), boxHeight + 2 * margin));
    page_->setGeometry(x, margin, boxWidth, boxHeight);

    const QString hint = session.armedKind()
                             ? QStringLiteral("Tap to place the %1.")
                                   .arg(QString::fromUtf8(itemKindLabel(*session.armedKind())).toLower())
                             : QStringLiteral("Tap a field to fill it.");
    const QString label = QStringLiteral("Page %1. %2").arg(pageIndex + 1).arg(hint);
    if (page_->accessibleName() != label) page_->setAccessibleName(label);
    page_->showPage(session.document(), pageIndex, scale_);
    overlays_->sync(scale_);
}

void PageArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    refresh();
}

}  // namespace quillet
