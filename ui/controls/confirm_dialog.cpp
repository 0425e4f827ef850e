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
    auto* column = dialogColumn(this, QStringLiteral("confirmDialog"), texts.title, kDialogWidth);
    auto* text = new QLabel(texts.text, this);
    text->setWordWrap(true);
    text->setProperty("soft", true);
    column->addWidget(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = dialogButton(texts.cancel, "cancelButton", "text", this);
    auto* confirm = dialogButton(texts.confirm, "confirmButton", "filled", this);
    confirm->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    confirm->setFocus();
}

bool ConfirmDialog::ask(QWidget* parent, const ConfirmTexts& texts) {
    ConfirmDialog dialog(texts, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace quillet
