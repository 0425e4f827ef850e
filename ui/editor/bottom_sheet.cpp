/*
 * Builds a translucent scrim over the window with the sheet anchored to its bottom edge: a drag
 * handle on top and a SidePanel filling the rest. place sizes both from the window and share_. It
 * runs on construction, on each window resize seen through the event filter, and on each setShare.
 * Dragging the handle changes share_ by the pointer's travel as a fraction of the window height.
 * Releasing far enough down, or pressing the scrim outside the sheet, closes it.
 */
#include "ui/editor/bottom_sheet.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/controls/style.h"
#include "ui/editor/side_panel.h"
#include "ui/shell/app_context.h"

namespace quillet {

namespace {
using namespace style::bottomSheet;
}  // namespace

BottomSheet::BottomSheet(AppContext& context, QWidget* window)
    : QWidget(window), sheet_(new QWidget(this)), handle_(new QWidget(sheet_)) {
    setObjectName(QStringLiteral("bottomSheetScrim"));
    setAttribute(Qt::WA_DeleteOnClose);
    sheet_->setObjectName(QStringLiteral("bottomSheet"));
    sheet_->setAccessibleName(QStringLiteral("Sheet"));
    sheet_->setAttribute(Qt::WA_StyledBackground);
    sheet_->setStyleSheet(
        QStringLiteral("QWidget#bottomSheet { background: %1; border-top-left-radius: %2px; "
                       "border-top-right-radius: %2px; }")
            .arg(context.colors.background.name())
            .arg(kSheetRadius));
    auto* column = new QVBoxLayout(sheet_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    handle_->setObjectName(QStringLiteral("sheetHandle"));
    handle_->setAccessibleName(QStringLiteral("Drag handle"));
    handle_->setFixedHeight(kHandleHeight);
    handle_->setCursor(Qt::SizeVerCursor);
    handle_->installEventFilter(this);
    auto* gripRow = new QVBoxLayout(handle_);
    gripRow->setContentsMargins(0, 0, 0, 0);
    auto* grip = new QFrame(handle_);
    grip->setObjectName(QStringLiteral("sheetGrip"));
    grip->setFixedSize(kGripWidth, kGripHeight);
    grip->setStyleSheet(QStringLiteral("QFrame#sheetGrip { background: %1; border-radius: 2px; }")
                            .arg(context.colors.outline.name()));
    // Presses on the grip fall through to the handle, so the whole handle strip starts a drag.
    grip->setAttribute(Qt::WA_TransparentForMouseEvents);
    gripRow->addWidget(grip, 0, Qt::AlignCenter);
    column->addWidget(handle_);
    column->addWidget(new SidePanel(context, sheet_), 1);
    // Watching the window lets the scrim follow its resizes; the filter does not consume those
    // events, so the window still handles them.
    window->installEventFilter(this);
    place();
    show();
    raise();
}

void BottomSheet::setShare(double share) {
    share_ = std::clamp(share, kSheetMinShare, kSheetMaxShare);
    place();
}

void BottomSheet::place() {
    const QWidget* window = parentWidget();
    setGeometry(window->rect());
    // For an 800-pixel window at the opening share of 0.70, the sheet is 560 pixels high and its
    // top sits at y 240, leaving the scrim visible above it.
    const int height = static_cast<int>(window->height() * share_);
    sheet_->setGeometry(0, window->height() - height, window->width(), height);
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    if (watched == handle_) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The floor of 1 keeps the divisions below finite even for a window with no height.
        const int windowHeight = std::max(parentWidget()->height(), 1);
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                // Global coordinates are used because the handle moves under the pointer as the
                // sheet resizes.
                dragStartY_ = mouse->globalPosition().toPoint().y();
                dragStartShare_ = share_;
                return true;
            case QEvent::MouseMove: {
                // Dragging down by 80 pixels in an 800-pixel window gives moved 0.1, so a sheet
                // opened at 0.70 goes to 0.60; setShare clamps the result.
                const double moved =
                    double(mouse->globalPosition().toPoint().y() - dragStartY_) / windowHeight;
                setShare(dragStartShare_ - moved);
                return true;
            }
            case QEvent::MouseButtonRelease: {
                const double moved =
                    double(mouse->globalPosition().toPoint().y() - dragStartY_) / windowHeight;
                // The unclamped share decides here: the sheet stops at 25 % while dragging, and a
                // release whose drag would have gone below that closes it.
                if (dragStartShare_ - moved < kSheetMinShare) close();
                return true;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::mousePressEvent(QMouseEvent* event) {
    // Presses that reach the scrim outside the sheet close it; presses inside the sheet's area do
    // not.
    if (!sheet_->geometry().contains(event->position().toPoint())) close();
}

void BottomSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Only the scrim is painted here; the sheet draws its own rounded background from its style
    // sheet because it has WA_StyledBackground.
    painter.fillRect(rect(), QColor(0, 0, 0, kScrimAlpha));
}

}  // namespace quillet
