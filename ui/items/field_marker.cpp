/*
 * Draws one form field's box over the page and turns taps on it into opening the field. show
 * places and sizes the widget from the placement's page coordinates times the scale and rebuilds
 * its accessible name. paintEvent tints the box by whether it is locked, fillable or answered, and
 * paintValue then draws what is inside. A tap counts only when a left press is released inside the
 * box: while the session has a kind armed it is passed up as tapped in the parent's coordinates,
 * and otherwise open edits the field or signs it.
 */
#include "ui/items/field_marker.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/controls/style.h"
#include "ui/fields/field_editor.h"
#include "ui/items/item_painting.h"
#include "ui/items/item_placement.h"
#include "ui/items/page_text_font.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
using namespace style::fieldMarker;

// Takes an opacity from 0 to 1 as the colour's alpha.
QColor colour(QRgb rgb, double opacity) {
    QColor c(rgb);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

bool isChoiceMark(FieldKind kind) {
    return kind == FieldKind::checkbox || kind == FieldKind::radio;
}
}  // namespace

FieldMarker::FieldMarker(AppContext& context, const FormField& field, const FieldPlacement& placement,
                         QWidget* page)
    : QWidget(page), context_(context), field_(field), placement_(placement) {
    setObjectName(QStringLiteral("fieldMarker"));
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
}

void FieldMarker::show(const MarkerLook& look, double scale) {
    // The look's three fields and the scale are compared; the first call always goes through
    // because shown_ starts false.
    const bool same = look.fillable == look_.fillable && look.answered == look_.answered &&
                      look.value == look_.value && scale == scale_;
    if (same && shown_) return;
    shown_ = true;
    look_ = look;
    scale_ = scale;
    // Each side is rounded from page units times scale and held to at least kMinMarkerSide: a
    // placement 2 units high at scale 1.5 rounds to 3 and is raised to 4.
    const int width = std::max(kMinMarkerSide, static_cast<int>(std::lround(placement_.width * scale)));
    const int height = std::max(kMinMarkerSide, static_cast<int>(std::lround(placement_.height * scale)));
    setGeometry(static_cast<int>(std::lround(placement_.left * scale)),
                static_cast<int>(std::lround(placement_.top * scale)), width, height);
    // The name is the translated kind word, a space and the field's full name, followed by a comma
    // and the value when there is one.
    QString label = context_.translate(field_.kind == FieldKind::signature ? QStringLiteral("Signature field")
                                                                           : QStringLiteral("Field")) +
                    u' ' + QString::fromStdString(field_.fullName);
    if (!look.value.empty()) label += QStringLiteral(", ") + QString::fromStdString(look.value);
    setAccessibleName(label);
    // Only fillable markers take Tab focus, so keyboard navigation skips locked ones.
    setFocusPolicy(look.fillable ? Qt::TabFocus : Qt::NoFocus);
    // Named in full because this class's own show, with other parameters, hides the base one.
    QWidget::show();
    update();
}

void FieldMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor fill, border;
    // Locked fields get a plain dark tint; fillable ones change fill once answered but keep the
    // fillable border either way.
    if (!look_.fillable) {
        fill = colour(0x000000, kLockedFillOpacity);
        border = colour(0x000000, kLockedBorderOpacity);
    } else {
        fill = look_.answered ? colour(kAnsweredColour, kAnsweredFillOpacity)
                              : colour(kFillableColour, kFillableFillOpacity);
        border = colour(kFillableColour, kFillableBorderOpacity);
    }
    painter.fillRect(rect(), fill);
    painter.setPen(QPen(border, 1));
    // Inset by half a pixel so the one-pixel pen lies inside the widget rather than half outside
    // it.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    paintValue(painter);
}

void FieldMarker::paintValue(QPainter& painter) const {
    const int dpi = painter.device()->logicalDpiY();
    // A signature field always shows the prompt, answered or not, and returns before the answered
    // check.
    if (field_.kind == FieldKind::signature) {
        // The text follows the page scale but never goes under kTextFloor, so it stays legible
        // when zoomed far out.
        const double pixels = std::max(kTextPoints * scale_, kTextFloor);
        painter.setFont(pageTextFont(pixels, dpi, true));
        painter.setPen(QColor(kSignHereColour));
        painter.drawText(rect(), Qt::AlignCenter, context_.translate(QStringLiteral("Sign here")));
        return;
    }
    if (!look_.answered) return;
    if (isChoiceMark(field_.kind)) {
        const double side = std::max(kMarkPoints * scale_, kMarkFloor);
        // Checkboxes and radios show a check for an on value and a cross otherwise, centred, with
        // a side that also has a floor.
        const bool ticked = isOnState(look_.value);
        painter.translate((width() - side) / 2, (height() - side) / 2);
        paintMark(painter, ticked ? ItemKind::check : ItemKind::cross, side, QColor(kAnswerMarkColour));
        return;
    }
    const double pixels = std::max(kTextPoints * scale_, kTextFloor);
    const QFont font = pageTextFont(pixels, dpi);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The answer reads in its own direction, as in the saved copy.
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    painter.setClipRect(rect());
    const QFontMetricsF metrics(font);
    const double lineHeight = pixels * kValueLineHeight;
    const double padding = kValuePaddingPoints * scale_;
    // The glyphs' ascent plus descent is centred in one line height: with a line height of 20, an
    // ascent of 12 and a descent of 4, the baseline falls at (20 - 16) / 2 + 12 = 14.
    const double baselineInLine =
        (lineHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    // Carriage returns are dropped so that a CR LF line end splits on the newline alone.
    const QString value = QString::fromStdString(look_.value).remove(u'\r');
    if (field_.multiline) {
        const QStringList lines = value.split(u'\n');
        // At most kMaxMultilineLines lines are drawn, and the clip set above cuts off whatever
        // runs past the box.
        for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), kMaxMultilineLines); ++i)
            painter.drawText(QPointF(padding, static_cast<double>(i) * lineHeight + baselineInLine),
                             lines[i]);
        return;
    }
    // A single-line field shows only the text before the first newline, centred vertically.
    const QString line = value.section(u'\n', 0, 0);
    painter.drawText(QPointF(padding, (height() - lineHeight) / 2 + baselineInLine), line);
}

void FieldMarker::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void FieldMarker::mouseReleaseEvent(QMouseEvent* event) {
    // exchange clears pressed_ in every case, so a release with no left press before it on this
    // marker does nothing.
    if (!std::exchange(pressed_, false) || event->button() != Qt::LeftButton) return;
    // Releasing outside the marker cancels the tap.
    if (!rect().contains(event->position().toPoint())) return;
    if (context_.session.armedKind()) {
        emit tapped(mapToParent(event->position()));
        return;
    }
    open();
}

void FieldMarker::open() {
    EditingSession& session = context_.session;
    if (field_.kind != FieldKind::signature) {
        openFieldEditor(window(), context_, field_);
        return;
    }
    // Stops when ensureDrawing reports that no signature drawing is available.
    if (!ensureDrawing(window(), context_, ItemKind::signature)) return;
    // The first of the field's boxes on the page shown gets the signature.
    for (const FieldPlacement& placement : field_.placements) {
        if (placement.pageIndex != static_cast<size_t>(session.currentPage())) continue;
        // The signature goes at the centre of that box; when none of the field's boxes is on the
        // current page, nothing is added.
        session.addItem(ItemKind::signature, placement.left + placement.width / 2,
                        placement.top + placement.height / 2);
        return;
    }
}

}  // namespace quillet
