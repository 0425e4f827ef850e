/*
 * Shows transient notices one at a time near the bottom of the window. post queues a text, and
 * shows it at once if no notice is timing. Each notice that is shown starts a single-shot timer;
 * when it runs out, the next notice is shown, or the board hides once the queue is empty. A filter
 * on the window places the visible notice again whenever the window is resized.
 */
#include "ui/shell/notice_board.h"

#include <QEvent>

#include "ui/controls/style.h"
#include "ui/shell/app_context.h"

namespace quillet {

namespace {
using namespace style::noticeBoard;
}  // namespace

NoticeBoard::NoticeBoard(QWidget* window) : QLabel(window) {
    setObjectName(QStringLiteral("notice"));
    setAccessibleName(QStringLiteral("Notice"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral(
        "QLabel#notice { background: #2B3236; color: #F1F4F6; border-radius: 8px; padding: 12px 18px; }"));
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(kNoticeDuration);
    connect(&timer_, &QTimer::timeout, this, [this] { showNext(); });
    window->installEventFilter(this);
}

void NoticeBoard::post(const QString& text) {
    waiting_.enqueue(text);
    if (!timer_.isActive()) showNext();
}

void NoticeBoard::showNext() {
    if (waiting_.isEmpty()) {
        hide();
        return;
    }
    setText(waiting_.dequeue());
    place();
    show();
    raise();
    timer_.start();
}

void NoticeBoard::place() {
    const QWidget* window = parentWidget();
    // The width is the smaller of the maximum and the window's width less both side gaps.
    // heightForWidth gets at least 1, so a very narrow window still yields a height.
    const int width = std::min(kMaxNoticeWidth, window->width() - 2 * kSideGap);
    const int height = heightForWidth(std::max(width, 1));
    setGeometry((window->width() - width) / 2, window->height() - height - kBottomGap, width, height);
}

bool NoticeBoard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
    return QLabel::eventFilter(watched, event);
}

void showNotice(AppContext& context, const QString& message) {
    context.notices.post(context.translate(message));
}

}  // namespace quillet
