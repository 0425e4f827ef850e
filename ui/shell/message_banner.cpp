/*
 * Builds an inline banner for one message: a rounded frame tinted with the error or the warning
 * colour, an icon, and a wrapping, selectable plain-text label. The tint is set through a style
 * sheet keyed to the frame's object name, so it reaches the frame and not its child labels.
 */
#include "ui/shell/message_banner.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/shell/icons.h"
#include "ui/shell/status_colors.h"
#include "ui/shell/theme.h"

namespace quillet {

namespace {
constexpr double kFillOpacity = 0.08;
constexpr double kOutlineOpacity = 0.40;
constexpr int kBannerRadius = 10;
constexpr int kIconSide = 20;
constexpr int kPadding = 10;

// Qt style sheets take an rgba alpha from 0 to 255, which is what QColor::alpha returns, so the
// faded fill and outline keep their transparency.
QString cssColor(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
}  // namespace

MessageBanner::MessageBanner(const QString& message, bool isError, const StatusColors& colors,
                             QWidget* parent)
    : QFrame(parent), text_(new QLabel(message, this)), isError_(isError) {
    const QColor colour = isError ? colors.error : colors.warning;
    setObjectName(isError ? QStringLiteral("errorBanner") : QStringLiteral("infoBanner"));
    setAccessibleName(message);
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
    row->addWidget(icon, 0, Qt::AlignTop);
    text_->setWordWrap(true);
    // Plain text, so a message that contains angle brackets is shown as written and not read as
    // markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setStyleSheet(
        QStringLiteral("background: transparent; border: none; color: %1;").arg(colour.name()));
    row->addWidget(text_, 1);
}

QString MessageBanner::message() const {
    return text_->text();
}

}  // namespace quillet
