/*
 * Builds a modal dialog listing a field's options, with the current one in bold, an optional
 * translated "None" row last and a Cancel button. Clicking or activating a row stores its index in
 * chosen_ and accepts. ask() runs the dialog modally and returns that index only when it was
 * accepted.
 */
#include "ui/fields/field_choice_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls/dialog_button.h"
#include "ui/controls/dialog_heading.h"

namespace quillet {

namespace {
constexpr int kDialogWidth = 420;
// Long lists scroll inside the dialog beyond this many rows.
constexpr int kVisibleRows = 10;
}  // namespace

FieldChoiceDialog::FieldChoiceDialog(const QString& title, const QStringList& options, int currentIndex,
                                     bool offerNone, const std::function<QString(const QString&)>& translate,
                                     QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("fieldChoiceDialog"));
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

    list_->setObjectName(QStringLiteral("fieldChoices"));
    list_->setAccessibleName(title);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    for (int i = 0; i < options.size(); ++i) {
        auto* item = new QListWidgetItem(options[i], list_);
        if (i == currentIndex) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    if (offerNone) new QListWidgetItem(translate(QStringLiteral("None")), list_);
    // With no current option (-1), the first row is selected.
    list_->setCurrentRow(currentIndex >= 0 ? currentIndex : 0);
    const int rowHeight = std::max(list_->sizeHintForRow(0), list_->fontMetrics().height() + 8);
    // The height fits the rows up to kVisibleRows. Three options and None at 24 pixels a row give
    // 96 plus the frame and 4. Fifteen rows are clamped to 10, and the rest scroll.
    list_->setFixedHeight(rowHeight * std::clamp(list_->count(), 1, kVisibleRows) + 2 * list_->frameWidth() +
                          4);
    auto choose = [this](QListWidgetItem* item) {
        // The None row sits at index options.size(), one past the last option.
        chosen_ = list_->row(item);
        accept();
    };
    connect(list_, &QListWidget::itemClicked, this, choose);
    connect(list_, &QListWidget::itemActivated, this, choose);
    column->addWidget(list_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = dialogButton(translate(QStringLiteral("Cancel")), "cancelButton", "text", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    // Focus in the list lets the arrow keys and Enter choose at once.
    list_->setFocus();
}

std::optional<int> FieldChoiceDialog::ask(QWidget* parent, const QString& title, const QStringList& options,
                                          int currentIndex, bool offerNone,
                                          const std::function<QString(const QString&)>& translate) {
    FieldChoiceDialog dialog(title, options, currentIndex, offerNone, translate, parent);
    // The dialog lives on the stack for the length of the modal loop, and a rejection by Cancel or
    // Escape gives nothing.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

}  // namespace quillet
