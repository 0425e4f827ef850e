/*
 * A modal dialog around a DrawingArea and a "remember" checkbox. Clear and Use are enabled only
 * while strokes exist, and are refreshed on every strokesChanged. Use normalises the strokes into
 * an InkDrawing, stores it with the checkbox state, then accepts. showSignaturePad runs the dialog
 * and returns that result only when it was accepted.
 */
#include "ui/pad/signature_pad.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "signatures/ink_normalisation.h"
#include "ui/controls/dialog_button.h"
#include "ui/controls/dialog_heading.h"
#include "ui/controls/style.h"
#include "ui/pad/drawing_area.h"
#include "ui/shell/app_context.h"

namespace quillet {

namespace {
using namespace style::signaturePad;

}  // namespace

SignaturePad::SignaturePad(AppContext& context, bool forInitials, bool remember, QWidget* parent)
    : QDialog(parent),
      area_(new DrawingArea(forInitials ? kInitialsAreaRatio : kSignatureAreaRatio, context.colors.outline,
                            this)),
      remember_(new QCheckBox(context.translate(QStringLiteral("Remember on this device")), this)),
      clear_(dialogButton(context.translate(QStringLiteral("Clear")), "clearButton", "text", this)),
      use_(dialogButton(context.translate(QStringLiteral("Use")), "useButton", "filled", this)) {
    // The same translated title serves as the window title, the accessible name and the heading.
    const QString titleText = context.translate(forInitials ? QStringLiteral("Draw your initials")
                                                            : QStringLiteral("Draw your signature"));
    setObjectName(QStringLiteral("signaturePad"));
    setWindowTitle(titleText);
    setAccessibleName(titleText);
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    // SetFixedSize sizes the dialog to its layout's hint and stops it from being resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    column->addWidget(dialogHeading(titleText, kTitleScale, this));

    auto* hint = new QLabel(context.translate(QStringLiteral("Use your finger, pen or mouse.")), this);
    QFont hintFont = hint->font();
    hintFont.setPointSizeF(hintFont.pointSizeF() * kHintScale);
    hint->setFont(hintFont);
    hint->setProperty("soft", true);
    column->addWidget(hint);

    area_->setAccessibleName(context.translate(QStringLiteral("Signature drawing area")));
    column->addWidget(area_);

    remember_->setObjectName(QStringLiteral("rememberBox"));
    // The checkbox's accessible name is its translated text, and its description repeats the note
    // shown below it.
    remember_->setAccessibleName(remember_->text());
    remember_->setChecked(remember);
    const QString keptText = context.translate(QStringLiteral("Kept only on this device, never uploaded."));
    remember_->setAccessibleDescription(keptText);
    auto* kept = new QLabel(keptText, this);
    kept->setProperty("soft", true);
    // The note is indented by kSecondLineIndent so it sits as a second line under the checkbox.
    kept->setContentsMargins(kSecondLineIndent, 0, 0, 0);
    auto* rememberBlock = new QVBoxLayout;
    rememberBlock->setSpacing(0);
    rememberBlock->addWidget(remember_);
    rememberBlock->addWidget(kept);
    column->addLayout(rememberBlock);

    auto* cancel = dialogButton(context.translate(QStringLiteral("Cancel")), "cancelButton", "text", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear_);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(use_);
    column->addLayout(buttons);

    // Clear calls the area directly; the area's strokesChanged then updates the buttons.
    connect(clear_, &QPushButton::clicked, area_, &DrawingArea::clear);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(use_, &QPushButton::clicked, this, &SignaturePad::use);
    connect(area_, &DrawingArea::strokesChanged, this, &SignaturePad::updateButtons);
    // This call sets the buttons to match the area before the first stroke arrives.
    updateButtons();
}

void SignaturePad::use() {
    std::optional<InkDrawing> drawing = normaliseStrokes(area_->recorder().strokes());
    // If normalisation gives no drawing, the dialog stays open and no result is stored.
    if (!drawing) return;
    result_ = PadResult{std::move(*drawing), remember_->isChecked()};
    accept();
}

void SignaturePad::updateButtons() {
    const bool drawn = area_->recorder().hasStrokes();
    clear_->setEnabled(drawn);
    use_->setEnabled(drawn);
}

std::optional<PadResult> showSignaturePad(QWidget* parent, AppContext& context, bool forInitials,
                                          bool remember) {
    SignaturePad pad(context, forInitials, remember, parent);
    // Cancel, or closing the dialog, gives no result.
    if (pad.exec() != QDialog::Accepted) return std::nullopt;
    // The result is read before the pad, which lives on the stack, is destroyed.
    return pad.result();
}

}  // namespace quillet
