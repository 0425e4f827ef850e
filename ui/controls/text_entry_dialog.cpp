#include "ui/controls/text_entry_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls/dialog_button.h"
#include "ui/controls/dialog_heading.h"

namespace quillet {

namespace {
constexpr int kMultilineRows = 6;
constexpr int kDialogWidth = 420;
constexpr QChar kObscuringCharacter = QChar(0x2022);
}  // namespace

TextEntryDialog::TextEntryDialog(const TextEntryOptions& options,
                                 const std::function<QString(const QString&)>& translate, QWidget* parent)
    : QDialog(parent), options_(options), counter_(new QLabel(this)), refusal_(new QLabel(this)) {
    setObjectName(QStringLiteral("textEntryDialog"));
    setWindowTitle(options.title);
    setAccessibleName(options.title);
    setModal(true);
    setMinimumWidth(kDialogWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* title = dialogHeading(options.title, 1.4, this);
    title->setWordWrap(true);
    column->addWidget(title);
    if (!options.label.isEmpty()) {
        auto* label = new QLabel(options.label, this);
        label->setProperty("soft", true);
        column->addWidget(label);
    }
    column->addWidget(options.multiline ? makeBlock() : makeLine());
    counter_->setAlignment(Qt::AlignRight);
    counter_->setProperty("soft", true);
    column->addWidget(counter_);
    refusal_->setObjectName(QStringLiteral("textEntryRefusal"));
    refusal_->setWordWrap(true);
    refusal_->hide();
    column->addWidget(refusal_);
    updateCounter();
    column->addLayout(makeButtons(translate));

    if (line_) line_->setFocus();
    if (block_) block_->setFocus();
}

// The multiline box, six lines high, cut at the limit as the user types.
QWidget* TextEntryDialog::makeBlock() {
    block_ = new QPlainTextEdit(options_.initialText, this);
    block_->setObjectName(QStringLiteral("textEntry"));
    block_->setAccessibleName(options_.label.isEmpty() ? options_.title : options_.label);
    block_->setFixedHeight(QFontMetrics(block_->font()).lineSpacing() * kMultilineRows + 24);
    connect(block_, &QPlainTextEdit::textChanged, this, [this] {
        if (options_.maxLength > 0 && block_->toPlainText().size() > options_.maxLength) {
            const QSignalBlocker blocker(block_);
            block_->setPlainText(block_->toPlainText().left(options_.maxLength));
            block_->moveCursor(QTextCursor::End);
        }
        updateCounter();
    });
    return block_;
}

// The single line, obscured when asked, confirming with Enter.
QWidget* TextEntryDialog::makeLine() {
    line_ = new QLineEdit(options_.initialText, this);
    line_->setObjectName(QStringLiteral("textEntry"));
    line_->setAccessibleName(options_.label.isEmpty() ? options_.title : options_.label);
    if (options_.maxLength > 0) line_->setMaxLength(options_.maxLength);
    if (options_.obscure) {
        line_->setEchoMode(QLineEdit::Password);
        line_->setStyleSheet(
            QStringLiteral("lineedit-password-character: %1;").arg(kObscuringCharacter.unicode()));
    }
    connect(line_, &QLineEdit::textChanged, this, [this] { updateCounter(); });
    connect(line_, &QLineEdit::returnPressed, this, &QDialog::accept);
    return line_;
}

QHBoxLayout* TextEntryDialog::makeButtons(const std::function<QString(const QString&)>& translate) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = dialogButton(translate(QStringLiteral("Cancel")), "cancelButton", "text", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* confirm = dialogButton(options_.confirmLabel, "confirmButton", "filled", this);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    return buttons;
}

QString TextEntryDialog::text() const {
    return line_ ? line_->text() : block_->toPlainText();
}

void TextEntryDialog::accept() {
    const QString refused = options_.refusal ? options_.refusal(text()) : QString();
    if (refused.isEmpty()) {
        QDialog::accept();
        return;
    }
    refusal_->setText(refused);
    refusal_->show();
}

void TextEntryDialog::updateCounter() {
    if (options_.maxLength <= 0) {
        counter_->hide();
        return;
    }
    counter_->setText(QStringLiteral("%1/%2").arg(text().size()).arg(options_.maxLength));
}

std::optional<QString> TextEntryDialog::ask(QWidget* parent, const TextEntryOptions& options,
                                            const std::function<QString(const QString&)>& translate) {
    TextEntryDialog dialog(options, translate, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.text();
}

}  // namespace quillet
