/*
 * Builds a banner of an error or info icon beside a wrapping, selectable plain-text message,
 * tinted by the error or warning colour. The frame's fill and border are that colour at the banner
 * opacities, set by a style sheet keyed to the object name. message() reads the text back from the
 * label.
 */
#include "ui/controls/message_banner.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/controls/icons.h"
#include "ui/controls/status_colors.h"
#include "ui/controls/style.h"
#include "ui/controls/theme_colors.h"

namespace quillet {

namespace {
using namespace style::banner;
}  // namespace

MessageBanner::MessageBanner(const QString& message, bool isError, const StatusColors& colors,
                             QWidget* parent)
    : QFrame(parent), text_(new QLabel(message, this)), isError_(isError) {
    const QColor colour = isError ? colors.error : colors.warning;
    setObjectName(isError ? QStringLiteral("errorBanner") : QStringLiteral("infoBanner"));
    setAccessibleName(message);
    // The selector names this frame by object name, so the rule does not reach the QLabels inside,
    // which are QFrames too. The first arg() fills %1 to %3, and the second fills %4 with the
    // radius.
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
                      .arg(objectName(), cssColor(withOpacity(colour, kFillOpacity)),
                           cssColor(withOpacity(colour, kOutlineOpacity)))
                      .arg(kBannerRadius));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(kPadding);
    auto* icon = new QLabel(this);
    icon->setPixmap(iconPixmap(isError ? IconKind::error : IconKind::info, colour, kIconSide));
    icon->setFixedSize(kIconSide, kIconSide);
    icon->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // Top alignment keeps the icon by the first line when the message wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    text_->setWordWrap(true);
    // Plain text shows a message with markup characters as it stands, not as rich text.
    text_->setTextFormat(Qt::PlainText);
    // The message can be selected and copied with the mouse, not the keyboard.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setStyleSheet(
        QStringLiteral("background: transparent; border: none; color: %1;").arg(colour.name()));
    // Stretch 1 gives the message all the width the icon leaves.
    row->addWidget(text_, 1);
}

QString MessageBanner::message() const {
    return text_->text();
}

}  // namespace quillet
