/*
 * Builds a modal question from ConfirmTexts: a bold heading 1.4 times the dialog's font size, a
 * soft wrapped text, and a right-aligned row of a cancel button and a confirm button. The cancel
 * button is wired to reject and the confirm button to accept. ask() runs one such dialog on the
 * stack and reports whether it was accepted.
 */
#include "ui/controls/confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls/dialog_button.h"
#include "ui/controls/dialog_heading.h"

namespace quillet {

namespace {
constexpr int kDialogWidth = 440;
}  // namespace

ConfirmDialog::ConfirmDialog(const ConfirmTexts& texts, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(texts.title);
    setAccessibleName(texts.title);
    setModal(true);
    setMinimumWidth(kDialogWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = dialogHeading(texts.title, 1.4, this);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* text = new QLabel(texts.text, this);
    text->setWordWrap(true);
    text->setProperty("soft", true);
    column->addWidget(text);

    auto* buttons = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge, with confirm last.
    buttons->addStretch(1);
    auto* cancel = dialogButton(texts.cancel, "cancelButton", "text", this);
    auto* confirm = dialogButton(texts.confirm, "confirmButton", "filled", this);
    // dialogButton turns autoDefault off, so only this button, made default here, answers Enter.
    confirm->setDefault(true);
    // Cancel goes to reject, the same slot that Escape reaches in QDialog, so both end with
    // Rejected.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    // The first focus lands on the confirming button.
    confirm->setFocus();
}

bool ConfirmDialog::ask(QWidget* parent, const ConfirmTexts& texts) {
    ConfirmDialog dialog(texts, parent);
    // exec() blocks in its own event loop until the dialog closes. Closing by the window frame
    // also gives Rejected, so ask returns false then.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace quillet
