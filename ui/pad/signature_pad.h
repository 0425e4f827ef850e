#pragma once

#include <QDialog>
#include <optional>

#include "signatures/ink_drawing.h"

class QCheckBox;
class QPushButton;
class QWidget;

namespace quillet {

struct AppContext;
class DrawingArea;

// What the pad gives back when the user chose "Use".
struct PadResult {
    InkDrawing drawing;
    bool remember = false;
};

// The drawing pad: a drawing area, "Remember on this device", and Clear,
// Cancel and Use. "Use" fits the strokes into a box of their own.
class SignaturePad : public QDialog {
    Q_OBJECT

public:
    SignaturePad(AppContext& context, bool forInitials, bool remember, QWidget* parent = nullptr);

    // Set once the user chose "Use".
    const std::optional<PadResult>& result() const { return result_; }
    DrawingArea* drawingArea() const { return area_; }

private:
    void use();
    void updateButtons();

    DrawingArea* area_;
    QCheckBox* remember_;
    QPushButton* clear_;
    QPushButton* use_;
    std::optional<PadResult> result_;
};

// The drawing pad for a signature, or for initials when forInitials is set.
// Modal; nothing when the user cancels.
std::optional<PadResult> showSignaturePad(QWidget* parent, AppContext& context, bool forInitials,
                                          bool remember);

}  // namespace quillet
