/*
 * A checkable button that previews one handwriting face. setName asks typedSignature for the
 * drawing; a UserMessageError's message is kept as the refusal instead, and the button is enabled
 * or disabled to match. paintEvent draws the frame, a focus ring, the face label taken from the
 * accessible name, and then either the drawing's outline fitted below the label or the
 * cannot-write text when the button is disabled.
 */
#include "ui/pad/face_preview.h"

#include <QPainter>
#include <algorithm>

#include "errors/user_message_error.h"
#include "signatures/typed_signature.h"
#include "ui/items/item_painting.h"

namespace quillet {

namespace {

constexpr QSize kPreviewSize(250, 76);
constexpr int kPadding = 8;
constexpr int kLabelHeight = 16;
constexpr double kCornerRadius = 6;
constexpr double kLabelScale = 0.8;

// The largest box of the drawing's aspect that fits the space, centred in it.
QRectF fitted(const QRectF& space, double aspect) {
    // With the default 250×76 size the space is 234×48. At aspect 3 the width gives a height of
    // 78, which is too tall, so the box becomes 144×48, centred 45 in from each side.
    QSizeF size(space.width(), space.width() / aspect);
    if (size.height() > space.height()) size = QSizeF(space.height() * aspect, space.height());
    return QRectF(space.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

}  // namespace

FacePreview::FacePreview(HandwritingFace face, Colours colours, QString cannotWrite, QWidget* parent)
    : QAbstractButton(parent),
      face_(std::move(face)),
      colours_(colours),
      cannotWrite_(std::move(cannotWrite)) {
    setObjectName(QStringLiteral("face-") + QString::fromStdString(face_.name));
    setAccessibleName(QString::fromStdString(face_.label));
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void FacePreview::setName(const std::u16string& name) {
    // Both are cleared first, so a refused name never shows the previous name's drawing.
    drawing_.reset();
    refusal_.reset();
    try {
        drawing_ = typedSignature(face_, name);
    } catch (const UserMessageError& error) {
        refusal_ = error.message();
    }
    // A name that tidies to empty keeps the button enabled with nothing drawn; a refused name
    // disables it.
    setEnabled(drawing_.has_value() || tidyTypedName(name).empty());
    setAccessibleDescription(drawing_ ? QString() : cannotWrite_);
    update();
}

QSize FacePreview::sizeHint() const {
    return kPreviewSize;
}

void FacePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A checked button gets a 2-pixel frame in the chosen colour.
    painter.setPen(QPen(isChecked() ? colours_.chosen : colours_.border, isChecked() ? 2 : 1));
    painter.setBrush(colours_.paper);
    painter.drawRoundedRect(frame, kCornerRadius, kCornerRadius);
    if (hasFocus()) {
        painter.setPen(QPen(colours_.chosen, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(3, 3, -3, -3), kCornerRadius, kCornerRadius);
    }

    QFont labelFont = font();
    labelFont.setPointSizeF(labelFont.pointSizeF() * kLabelScale);
    painter.setFont(labelFont);
    painter.setPen(colours_.softText);
    const QRectF label(kPadding, kPadding / 2, width() - 2 * kPadding, kLabelHeight);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, accessibleName());

    // At 76 pixels high this leaves 76 − 8 − 16 − 4 = 48 for the drawing.
    const QRectF space(kPadding, kPadding / 2 + kLabelHeight, width() - 2 * kPadding,
                       height() - kPadding - kLabelHeight - kPadding / 2);
    if (!drawing_) {
        // An enabled button without a drawing, when the name is empty, leaves the space blank.
        if (!isEnabled()) painter.drawText(space, Qt::AlignCenter | Qt::TextWordWrap, cannotWrite_);
        return;
    }
    const QRectF box = fitted(space, drawing_->aspect);
    // The outline is sized to the box, so moving the origin to the box's corner puts it in place.
    painter.translate(box.topLeft());
    painter.fillPath(outlinePath(*drawing_, box.size()), colours_.ink);
}

}  // namespace quillet
