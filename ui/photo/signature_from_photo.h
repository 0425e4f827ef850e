#pragma once

#include <QFuture>

class QWidget;

namespace quillet {

struct AppContext;

inline constexpr char kDragSignatureNotice[] = "Drag the signature into place.";

// Lets the user choose a photo of a signature, cuts the ink out of it in the
// background and places it as an image item in the centre of the current
// page, with a notice for each way this can fail. The mouse pointer shows
// the work until it ends. The future finishes once the item is placed or
// the notice is shown (at once when the choice was cancelled or refused).
QFuture<void> signatureFromPhoto(QWidget* parent, AppContext& context);

}  // namespace quillet
