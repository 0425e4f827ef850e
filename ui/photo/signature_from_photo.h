#pragma once

#include <QFuture>

class QWidget;

namespace quillet {

struct AppContext;

inline constexpr char kDragSignatureNotice[] = "Drag the signature into place.";

// Lets the user choose a photo of a signature, decodes it in the background,
// lets the user crop and tune it (PhotoTuneDialog) and places the cut-out as
// an image item in the centre of the current page, with a notice for each
// way this can fail. The mouse pointer shows the work until the dialog
// opens. The future finishes once the item is placed, the dialog cancelled
// or the notice shown (at once when the choice was cancelled or refused).
QFuture<void> signatureFromPhoto(QWidget* parent, AppContext& context);

}  // namespace quillet
