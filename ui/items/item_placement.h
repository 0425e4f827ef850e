#pragma once

#include <QPointF>
#include <cstdint>

#include "pdf/write/placed_item.h"

class QWidget;

namespace quillet {

struct AppContext;

// The drawing a kind needs (initials for initials, the signature for any
// other kind): true when the session has it, else the pad is opened and its
// drawing stored; false when the pad was cancelled.
bool ensureDrawing(QWidget* parent, AppContext& context, ItemKind kind);

// A chip was chosen (in the card or the bottom bar): a drawing kind first
// needs its drawing; then the kind is armed, or disarmed when it already was.
void chooseItemChip(QWidget* parent, AppContext& context, ItemKind kind);

// A tap on the page at a point in points: deselects when nothing is armed,
// otherwise places the armed kind there (a new text item opens its dialog).
void tapOnPage(QWidget* parent, AppContext& context, QPointF point);

// Opens the pad for a new signature (never initials) and keeps what it gives.
void redrawSignature(QWidget* parent, AppContext& context);

}  // namespace quillet
