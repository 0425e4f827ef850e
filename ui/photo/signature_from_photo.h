#pragma once

class QWidget;

namespace quillet {

struct AppContext;

// Lets the user choose a photo of a signature, cuts the ink out of it in the
// background and places it as an image item in the centre of the current
// page, with a notice for each way this can fail.
void signatureFromPhoto(QWidget* parent, AppContext& context);

}  // namespace quillet
