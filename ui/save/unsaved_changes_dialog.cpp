/*
 * Builds a modal dialog with a heading and an explanatory text, then Cancel, Discard and Save at
 * the end of a row. Each button calls choose, which records the choice and closes the dialog:
 * reject for Cancel, accept for the others. ask builds the dialog on the stack, runs it with exec,
 * then reads the choice back. Because choice_ starts as cancel, a dialog closed by Escape or by
 * its window frame, which never passes through choose, reports cancel.
 */
#include "ui/save/unsaved_changes_dialog.h"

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

UnsavedChangesDialog::UnsavedChangesDialog(const std::function<QString(const QString&)>& translate,
                                           QWidget* parent)
    : QDialog(parent) {
    const QString title = translate(QString(kUnsavedChangesTitle));
    setObjectName(QStringLiteral("unsavedChangesDialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setMinimumWidth(kDialogWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = dialogHeading(title, 1.4, this);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* text = new QLabel(translate(QString(kUnsavedChangesText)), this);
    text->setWordWrap(true);
    text->setProperty("soft", true);
    column->addWidget(text);

    auto* buttons = new QHBoxLayout;
    // The stretch pushes the three buttons to the row's end.
    buttons->addStretch(1);
    auto* cancel = dialogButton(translate(QStringLiteral("Cancel")), "cancelButton", "text", this);
    auto* discard = dialogButton(translate(QStringLiteral("Discard")), "discardButton", "text", this);
    auto* save = dialogButton(translate(QStringLiteral("Save")), "saveButton", "filled", this);
    // As the default button, Save is what Enter presses.
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, [this] { choose(UnsavedChoice::cancel); });
    connect(discard, &QPushButton::clicked, this, [this] { choose(UnsavedChoice::discard); });
    connect(save, &QPushButton::clicked, this, [this] { choose(UnsavedChoice::save); });
    buttons->addWidget(cancel);
    buttons->addWidget(discard);
    buttons->addWidget(save);
    column->addLayout(buttons);
    save->setFocus();
}

void UnsavedChangesDialog::choose(UnsavedChoice choice) {
    choice_ = choice;
    // Only Cancel rejects, matching what Escape does, which rejects without calling choose.
    if (choice == UnsavedChoice::cancel)
        reject();
    else
        accept();
}

UnsavedChoice UnsavedChangesDialog::ask(QWidget* parent,
                                        const std::function<QString(const QString&)>& translate) {
    UnsavedChangesDialog dialog(translate, parent);
    // exec blocks in a local event loop until the dialog closes; its return code is not needed,
    // since choice_ carries the answer.
    dialog.exec();
    return dialog.choice();
}

}  // namespace quillet
