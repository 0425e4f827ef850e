/*
 * Shows the thumbnail model in a single-selection list whose current row is the session's page,
 * kept in step both ways. refresh moves the current row to the session's page. Moving the current
 * row by click or keys calls goToPage. Drawing waits for a single-shot timer, which refresh,
 * scrolling and resizing all restart. Only when the timer runs out does the model draw the rows
 * found in view, at the screen's pixel ratio. A custom delegate paints each row from the model's
 * picture size and image.
 */
#include "ui/editor/page_thumbnails.h"

#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include "ui/editor/thumbnail_model.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

// Space around each picture, and also the step of the row search in rowsInView.
constexpr int kPadding = 8;
constexpr int kNumberHeight = 18;
// Each scroll or resize restarts this wait, so drawing happens only once movement has paused this
// long.
constexpr int kSettleMs = 40;

// A thumbnail: the picture (white until drawn) with a hairline border, its
// page number below, and a ring around the page shown.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    // The colours are held by reference, so they must outlive the delegate.
    ThumbnailDelegate(const ThemeColors& colors, ThumbnailModel* model, QObject* parent)
        : QStyledItemDelegate(parent), colors_(colors), model_(model) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // Each row is as large as its picture, padded on every side, plus a line for the number
        // below it.
        const QSize picture = model_->pictureSize(index.row());
        return {picture.width() + 2 * kPadding, picture.height() + 2 * kPadding + kNumberHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QSize size = model_->pictureSize(index.row());
        // Centred across the row and padded from its top.
        const QRect picture(option.rect.left() + (option.rect.width() - size.width()) / 2,
                            option.rect.top() + kPadding, size.width(), size.height());
        // With single selection and the current row kept on the page shown, the selected row is
        // that page.
        const bool current = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        if (current) painter->fillRect(option.rect.adjusted(2, 2, -2, -2), colors_.surfaceTint);
        painter->fillRect(picture, Qt::white);
        // Until the model has an image for the row, the white box stays empty.
        const QVariant drawn = index.data(Qt::DecorationRole);
        if (drawn.canConvert<QImage>()) painter->drawImage(picture, drawn.value<QImage>());
        painter->setPen(QPen(current ? colors_.primary : colors_.outline, current ? 2 : 1));
        // Shrunk by one so a one-pixel border stays inside the picture.
        painter->drawRect(picture.adjusted(0, 0, -1, -1));
        painter->setPen(current ? colors_.text : colors_.softText);
        const QRect number(option.rect.left(), picture.bottom() + 2, option.rect.width(), kNumberHeight);
        painter->drawText(number, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        // The dashed ring marks keyboard focus, apart from the ring for the page shown.
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            painter->setPen(QPen(colors_.primary, 1, Qt::DashLine));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }

private:
    const ThemeColors& colors_;
    ThumbnailModel* model_;
};

}  // namespace

PageThumbnails::PageThumbnails(AppContext& context, QWidget* parent)
    : QListView(parent),
      context_(context),
      model_(new ThumbnailModel(
          [&context](int page) {
              return context.translate(QStringLiteral("Page {n}"), {{"n", page}});
          },
          this)) {
    setObjectName(QStringLiteral("pageThumbnails"));
    setAccessibleName(context.translate(QStringLiteral("Page thumbnails")));
    setFrameShape(QFrame::NoFrame);
    setModel(model_);
    setItemDelegate(new ThumbnailDelegate(context.colors, model_, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Per-pixel scrolling lets rows be partly in view, which rowsInView allows for.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &PageThumbnails::drawRowsInView);
    // The row the keys or a click make current is the page shown.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // An invalid index, as when the rows go away, moves no page.
        if (current.isValid()) context_.session.goToPage(current.row());
    });
    connect(&context.session, &EditingSession::changed, this, &PageThumbnails::refresh);
    connect(&context.session, &EditingSession::pageChanged, this, &PageThumbnails::refresh);
    refresh();
}

void PageThumbnails::refresh() {
    const EditingSession& session = context_.session;
    model_->setDocument(session.document());
    if (!session.document()) return;
    const QModelIndex shown = model_->index(session.currentPage());
    // The current row moves only when it is not the session's page already, so the page set by a
    // click does not set the row again.
    if (currentIndex() != shown) {
        setCurrentIndex(shown);
        scrollTo(shown);
    }
    // Changes and page turns also wait for the pause before drawing.
    settle_.start();
}

std::pair<int, int> PageThumbnails::rowsInView() const {
    const QRect view = viewport()->rect();
    int first = -1;
    // The first row that reaches into the view, looked for below any gap.
    for (int y = view.top(); y < view.bottom() && first < 0; y += kPadding) {
        const QModelIndex at = indexAt(QPoint(view.center().x(), y));
        if (at.isValid()) first = at.row();
    }
    // An empty model, or no row under any probe, gives (-1, -1).
    if (first < 0) return {-1, -1};
    int last = first;
    while (last + 1 < model_->rowCount() && visualRect(model_->index(last + 1)).top() < view.bottom()) ++last;
    return {first, last};
}

void PageThumbnails::drawRowsInView() {
    const auto [first, last] = rowsInView();
    // Draws at the device pixel ratio, so thumbnails stay sharp on high-density screens.
    model_->draw(first, last, devicePixelRatioF());
}

void PageThumbnails::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    // Scrolling only restarts the timer; nothing is drawn until the column stops.
    settle_.start();
}

void PageThumbnails::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // A new height can bring other rows into view.
    settle_.start();
}

}  // namespace quillet
