/*
 * Builds one clickable row of the fields list. setState works out the title (name plus " *" when
 * required) and the second line through fieldRowKind and fieldRowDetail, and stores them with the
 * field. paintEvent draws only from those stored members: a tint on hover or press, a focus ring,
 * the kind's icon, and both lines cut with an ellipsis. Keyboard focus that arrives by Tab emits
 * focused(), and Enter or Return clicks the row.
 */
#include "ui/fields/field_row.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "ui/controls/style.h"
#include "ui/fields/field_display_name.h"
#include "ui/fields/field_kind_icon.h"

namespace quillet {

namespace {
using namespace style::fieldRow;
}  // namespace

FieldKind fieldRowKind(const FormField& field) {
    // A check box with two or more options counts as a radio group, so its second line shows the
    // chosen value and not "Ticked".
    if (field.kind == FieldKind::checkbox && field.options.size() > 1) return FieldKind::radio;
    return field.kind;
}

QString fieldRowDetail(FieldKind kind, const std::string& currentValue) {
    if (kind == FieldKind::checkbox)
        return isOnState(currentValue) ? QStringLiteral("Ticked") : QStringLiteral("Not ticked");
    if (currentValue.empty()) return QStringLiteral("Empty");
    QString line = QString::fromStdString(currentValue);
    // Keeps a multi-line answer on one line; "a\nb" shows as "a b".
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

FieldRow::FieldRow(const ThemeColors& colors, QWidget* parent) : QAbstractButton(parent), colors_(colors) {
    setObjectName(QStringLiteral("fieldRow"));
    // StrongFocus lets both Tab and a click give the row focus, which the focus ring and
    // focusInEvent rely on.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Without WA_Hover the row would not repaint when the mouse enters or leaves, and the
    // underMouse tint would lag.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FieldRow::setState(const FormField& field, const std::string& currentValue, bool answered) {
    // A required field carries the form's usual mark.
    const QString title = fieldDisplayName(field) + (field.required ? QStringLiteral(" *") : QString());
    const QString detail = fieldRowDetail(fieldRowKind(field), currentValue);
    // field_ is still stored when the look is unchanged, so field() always returns the latest
    // field even though the early return skips the repaint.
    const bool sameLook = field.kind == field_.kind && field.fullName == field_.fullName && title == title_ &&
                          detail == detail_ && answered == answered_;
    field_ = field;
    if (sameLook) return;
    title_ = title;
    detail_ = detail;
    answered_ = answered;
    setText(title_);
    setAccessibleName(title_);
    setAccessibleDescription(detail_);
    // The whole name, however the row cuts it, and the technical name
    // behind a label.
    const QString technical = QString::fromStdString(field.fullName);
    setToolTip(title_ == technical || field.alternateName.empty() ? title_ : title_ + u'\n' + technical);
    update();
}

QFont FieldRow::detailFont() const {
    QFont smaller = font();
    smaller.setPointSizeF(smaller.pointSizeF() * kDetailScale);
    return smaller;
}

QSize FieldRow::sizeHint() const {
    // Title line, gap and detail line plus padding above and below; the max keeps at least the
    // 20-pixel icon plus padding.
    const int height =
        kRowPadding * 2 + fontMetrics().height() + kRowLineGap + QFontMetrics(detailFont()).height();
    return {kMinimumRowWidth, std::max(height, kFieldIconSide + 2 * kRowPadding)};
}

QSize FieldRow::minimumSizeHint() const {
    // The minimum equals the hint, so a layout never squeezes a row below its two lines.
    return sizeHint();
}

void FieldRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the 2-pixel focus pen is not cut off at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors_.surfaceTint);
        painter.drawRoundedRect(frame, kRowRadius, kRowRadius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(colors_.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, kRowRadius, kRowRadius);
    }

    const QColor iconColor = answered_ ? colors_.status.success : colors_.text;
    // Laid out from the start edge; right-to-left languages mirror it.
    const auto visual = [this](const QRect& logical) {
        return QStyle::visualRect(layoutDirection(), rect(), logical);
    };
    const QRect icon(kRowPadding, (height() - kFieldIconSide) / 2, kFieldIconSide, kFieldIconSide);
    painter.drawPixmap(visual(icon), fieldKindIcon(field_.kind, iconColor, devicePixelRatioF()));

    const int textLeft = kRowPadding + kFieldIconSide + kIconTextGap;
    // Clamped at zero, so a row narrower than the icon and padding gives empty text rather than a
    // negative width.
    const int textWidth = std::max(0, width() - textLeft - kRowPadding);
    const QFontMetrics titleMetrics = fontMetrics();
    const QFont smaller = detailFont();
    const QFontMetrics detailMetrics(smaller);
    const int block = titleMetrics.height() + kRowLineGap + detailMetrics.height();
    // The two lines are centred as one block in the row's height.
    const int top = (height() - block) / 2;

    painter.setPen(colors_.text);
    painter.drawText(visual(QRect(textLeft, top, textWidth, titleMetrics.height())),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title_, Qt::ElideRight, textWidth));
    // The title above used the widget's own font; the font is changed only after it is drawn.
    painter.setFont(smaller);
    painter.setPen(colors_.softText);
    painter.drawText(
        QRect(textLeft, top + titleMetrics.height() + kRowLineGap, textWidth, detailMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, detailMetrics.elidedText(detail_, Qt::ElideRight, textWidth));
}

void FieldRow::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    // Only Tab and Shift+Tab emit focused(); focus from a mouse click does not.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) emit focused();
}

void FieldRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter click the row; any other key, Space included, goes to QAbstractButton.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace quillet
