#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "pdf/write/placed_item.h"

class QWidget;

namespace quillet {

struct AppContext;

// Longest text a text or date item takes.
constexpr int kMaxItemTextLength = 500;

// The multiline dialog for the text of a text or date item, starting with
// `initial`: the text confirmed, or nothing when cancelled. A text that
// cannot be written keeps the dialog open with the text and the reason (the
// first five characters no font has, or the sentence of a fallback font
// that could not be read).
std::optional<QString> askItemText(QWidget* parent, AppContext& context, ItemKind kind,
                                   const QString& initial);

// The dialog for a placed item's text, starting with what it reads.
// Cancelling changes nothing; otherwise the text is stored (empty or blank
// deletes the item).
void editItemText(QWidget* parent, AppContext& context, std::int64_t id);

}  // namespace quillet
