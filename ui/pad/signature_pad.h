#pragma once

#include <QDialog>
#include <optional>

#include "signatures/ink_drawing.h"

class QCheckBox;
class QLayout;
class QPushButton;
class QTabWidget;
class QWidget;

namespace quillet {

struct AppContext;
class DrawingArea;
class TypedNamePanel;

// What the pad gives back when the user chose "Use".
struct PadResult {
    InkDrawing drawing;
    bool remember = false;
};

// The drawing pad: a "Draw" tab with the drawing area and a "Type" tab with
// the name set in the handwriting faces, "Remember on this device", and
// Clear (drawing only), Cancel and Use. "Use" fits the strokes into a box of
// their own, or takes the chosen face's drawing of the typed name.
class SignaturePad : public QDialog {
    Q_OBJECT

public:
    SignaturePad(AppContext& context, bool forInitials, bool remember, QWidget* parent = nullptr);

    // Set once the user chose "Use".
    const std::optional<PadResult>& result() const { return result_; }
    DrawingArea* drawingArea() const { return area_; }
    TypedNamePanel* typedNamePanel() const { return typed_; }
    QTabWidget* tabs() const { return tabs_; }

private:
    void use();
    void updateButtons();

    bool typing() const;
    QLayout* rememberBlock(AppContext& context, bool remember);

    QTabWidget* tabs_;
    DrawingArea* area_;
    TypedNamePanel* typed_;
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
