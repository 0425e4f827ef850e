/*
 * Shows one engine-rendered page as a white box with the latest rendering scaled over it, or a
 * waiting text until one arrives. showPage() records the document, page and scale and, when a new
 * rendering is needed, queues requestRendering(), which starts a cancellable asynchronous
 * renderPage. A generation counter, raised by each page change and each request, lets only the
 * newest result into image_. paintEvent scales that image once per size into a cached pixmap.
 * Short left clicks are reported as taps.
 */
#include "ui/editor/page_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "session/engine_document.h"
#include "session/render_page.h"
#include "ui/editor/page_geometry.h"

namespace quillet {

namespace {
constexpr double kBorderOpacity = 0.20;
constexpr QRgb kWaitingTextColour = 0x808080;
}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageView"));
    // The paint event fills every pixel white itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PageView::~PageView() {
    running_.request_stop();
}

void PageView::showPage(std::shared_ptr<EngineDocument> document, int pageIndex, double scale) {
    if (document != document_ || pageIndex != pageIndex_) {
        running_.request_stop();
        document_ = std::move(document);
        pageIndex_ = pageIndex;
        image_ = QImage();
        renderedScale_ = 0;
        roughnessSaid_ = false;
        ++generation_;
    }
    const bool rescaled = scale != scale_;
    scale_ = scale;
    if (!document_ || !needsRendering(renderedScale_, scale)) {
        // Nothing new to show: a move of what lies over the page repaints only its own part.
        if (rescaled) update();
        return;
    }
    // Recorded before the rendering arrives, so a repeated call at the same scale does not ask
    // again.
    renderedScale_ = scale;
    // Asked after the layout pass that called us, never during it.
    QTimer::singleShot(0, this, [this, generation = generation_] {
        // Two timers queued at one generation start only one rendering: the first raises
        // generation_ in requestRendering(), so the second sees a mismatch and returns.
        if (generation == generation_) requestRendering();
    });
    update();
}

void PageView::requestRendering() {
    if (!document_ || pageIndex_ < 0 || pageIndex_ >= document_->pageCount()) return;
    running_.request_stop();
    running_ = std::stop_source();
    const std::uint64_t generation = ++generation_;
    const PageSize page = document_->pageSizes().at(static_cast<size_t>(pageIndex_));
    const QSize pixels = renderPixelSize(page, scale_, devicePixelRatioF());
    QPointer<PageView> self(this);
    renderPage(*document_, pageIndex_, pixels.width(), pixels.height(), running_.get_token())
        .then(this,
              [self, generation](RgbaBuffer buffer) {
                  if (!self || generation != self->generation_) return;
                  QImage image(buffer.bytes.data(), buffer.width, buffer.height, buffer.width * 4,
                               QImage::Format_RGBA8888);
                  // The QImage only wraps the buffer's bytes, so a copy is kept before the buffer
                  // goes out of scope.
                  self->image_ = image.copy();
                  self->update();
                  emit self->imageShown();
                  if (buffer.rough && !std::exchange(self->roughnessSaid_, true))
                      emit self->drawnRoughly(self->pageIndex_);
              })
        .onFailed(this, [] {
            // A page that cannot be drawn keeps what it showed before.
        });
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, Qt::white);
    if (!image_.isNull()) {
        // Scaled once per size, so that repainting a small part of the page stays cheap.
        const QSize pixels = box.size() * devicePixelRatioF();
        // cacheKey changes whenever image_ is replaced, so a new rendering or a resize rescales,
        // while other repaints reuse shown_.
        if (shown_.isNull() || shownFrom_ != image_.cacheKey() || shown_.size() != pixels) {
            shown_ =
                QPixmap::fromImage(image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            shown_.setDevicePixelRatio(devicePixelRatioF());
            shownFrom_ = image_.cacheKey();
        }
        painter.drawPixmap(box.topLeft(), shown_);
    } else {
        painter.setPen(QColor(kWaitingTextColour));
        painter.drawText(box, Qt::AlignCenter, waitingText_);
    }
    painter.setPen(QPen(QColor(0, 0, 0, static_cast<int>(255 * kBorderOpacity)), 0));
    // A pen width of 0 draws a cosmetic one-pixel line. Shrinking the rect by one keeps the right
    // and bottom edges inside the widget.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position();
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<QPointF> pressed = std::exchange(pressedAt_, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressed) return;
    // A release 3 right and 4 up from the press has a Manhattan length of 7, so it taps only when
    // the platform's drag distance is above 7.
    if ((event->position() - *pressed).manhattanLength() >= QApplication::startDragDistance()) return;
    emit tapped(event->position());
}

}  // namespace quillet
