#pragma once

#include <QColor>
#include <QPixmap>

#include "pdf/read/form_field.h"

namespace quillet {

// The side of a field row's icon, in logical pixels.
constexpr int kFieldIconSide = 20;

// The icon of a field's kind, drawn in one colour: a check box (ticked when
// chosen), a radio button (with its dot when chosen), a drop-down arrow in a
// circle, or short lines of text.
QPixmap fieldKindIcon(FieldKind kind, const QColor& color, qreal devicePixelRatio = 2.0, bool chosen = false);

}  // namespace quillet
