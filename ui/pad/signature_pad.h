#pragma once

#include <optional>

#include "signatures/ink_drawing.h"

class QWidget;

namespace quillet {

struct AppContext;

// What the pad gives back when the user chose "Use".
struct PadResult {
    InkDrawing drawing;
    bool remember = false;
};

// The drawing pad for a signature, or for initials when forInitials is set.
// Modal; nothing when the user cancels.
std::optional<PadResult> showSignaturePad(QWidget* parent, AppContext& context, bool forInitials, bool remember);

}  // namespace quillet
