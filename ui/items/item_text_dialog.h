#pragma once

#include <cstdint>

class QWidget;

namespace quillet {

struct AppContext;

// Longest text a text or date item takes.
constexpr int kMaxItemTextLength = 500;

// The multiline dialog for a text or date item's text, starting with what
// it reads. Cancelling changes nothing; a text that cannot be written keeps
// the dialog open with the text and the reason (the first five characters
// no font has, or the sentence of a fallback font that could not be read);
// otherwise the
// text is stored (empty or blank deletes the item).
void editItemText(QWidget* parent, AppContext& context, std::int64_t id);

}  // namespace quillet
