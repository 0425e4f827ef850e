/*
 * Builds a modal text prompt with an optional label, one text box, a character counter, a hidden
 * problem line, and Cancel and confirm buttons. Edits in the box go to updateCounter. Enter on the
 * single line, Ctrl+Enter in the multiline box and the confirm button all reach confirm, which
 * either accepts at once or runs the options' check. ask runs the whole flow modally and reads the
 * text back before the dialog is destroyed.
 */
#include "ui/controls/text_entry_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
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
    : QDialog(parent), options_(options), counter_(new QLabel(this)), problem_(new QLabel(this)) {
    auto* column = dialogColumn(this, QStringLiteral("textEntryDialog"), options.title, kDialogWidth);
    if (!options.label.isEmpty()) {
        auto* label = new QLabel(options.label, this);
        label->setProperty("soft", true);
        column->addWidget(label);
    }
    // Only one box is created, so one of line_ and block_ stays null for the dialog's life; text,
    // showProblem and the focus steps rely on that.
    column->addWidget(options.multiline ? makeBlock() : makeLine());
    counter_->setAlignment(Qt::AlignRight);
    counter_->setProperty("soft", true);
    column->addWidget(counter_);
    // The counter can be filled only now, because text reads whichever box was just created.
    updateCounter();
    problem_->setObjectName(QStringLiteral("entryProblem"));
    problem_->setProperty("error", true);
    problem_->setWordWrap(true);
    problem_->hide();
    column->addWidget(problem_);
    column->addLayout(makeButtons(translate));

    // The box starts focused with its text selected, so typing replaces the initial text.
    if (line_) {
        line_->setFocus();
        line_->selectAll();
    }
    if (block_) {
        block_->setFocus();
        block_->selectAll();
    }
}

// The multiline box, six lines high, cut at the limit as the user types.
QWidget* TextEntryDialog::makeBlock() {
    block_ = new QPlainTextEdit(options_.initialText, this);
    block_->setObjectName(QStringLiteral("textEntry"));
    block_->setAccessibleName(options_.label.isEmpty() ? options_.title : options_.label);
    // Six lines of the box's font plus 24 pixels: with a line spacing of 16 the box is 120 pixels
    // high.
    block_->setFixedHeight(QFontMetrics(block_->font()).lineSpacing() * kMultilineRows + 24);
    // Enter makes a new line: Ctrl+Enter confirms from the keyboard.
    block_->installEventFilter(this);
    connect(block_, &QPlainTextEdit::textChanged, this, [this] {
        if (options_.maxLength > 0 && block_->toPlainText().size() > options_.maxLength) {
            // setPlainText would emit textChanged again, and the blocker keeps this lambda from
            // running inside itself.
            const QSignalBlocker blocker(block_);
            block_->setPlainText(block_->toPlainText().left(options_.maxLength));
            // setPlainText puts the cursor at the start, so it is moved to the end of the kept
            // text; with a limit of 10, pasting 15 characters keeps the first 10.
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
    // QLineEdit enforces the limit itself, so the single line needs no truncation.
    if (options_.maxLength > 0) line_->setMaxLength(options_.maxLength);
    if (options_.obscure) {
        line_->setEchoMode(QLineEdit::Password);
        line_->setStyleSheet(
            QStringLiteral("lineedit-password-character: %1;").arg(kObscuringCharacter.unicode()));
    }
    connect(line_, &QLineEdit::textChanged, this, [this] { updateCounter(); });
    // Enter goes through confirm like the button does, so a check that is still running blocks it
    // too.
    connect(line_, &QLineEdit::returnPressed, this, &TextEntryDialog::confirm);
    return line_;
}

QHBoxLayout* TextEntryDialog::makeButtons(const std::function<QString(const QString&)>& translate) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = dialogButton(translate(QStringLiteral("Cancel")), "cancelButton", "text", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The confirm text is shown as given, while Cancel goes through translate.
    confirm_ = dialogButton(options_.confirmLabel, "confirmButton", "filled", this);
    connect(confirm_, &QPushButton::clicked, this, &TextEntryDialog::confirm);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm_);
    return buttons;
}

bool TextEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == block_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Return or keypad Enter with Ctrl confirms and is consumed, so no line break is added;
        // plain Enter passes through and makes one.
        if (enter && key->modifiers().testFlag(Qt::ControlModifier)) {
            confirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TextEntryDialog::confirm() {
    if (!options_.check) {
        accept();
        return;
    }
    // A disabled confirm button means a check is still running, so repeated presses start no
    // second check.
    if (!confirm_->isEnabled()) return;
    QFuture<QString> checking = options_.check(text());
    // A check that answers at once is answered here, before any event.
    if (checking.isFinished()) {
        const QString problem = checking.result();
        if (problem.isEmpty())
            accept();
        else
            showProblem(problem);
        return;
    }
    confirm_->setEnabled(false);
    // The continuation may run after the dialog is gone, and the guarded pointer then makes it do
    // nothing.
    QPointer<TextEntryDialog> self(this);
    checking.then(this, [self](const QString& problem) {
        if (!self) return;
        self->confirm_->setEnabled(true);
        if (problem.isEmpty())
            self->accept();
        else
            self->showProblem(problem);
    });
}

void TextEntryDialog::showProblem(const QString& problem) {
    problem_->setText(problem);
    problem_->show();
    // The sentence appears under the counter and the text is selected again, so the next attempt
    // replaces it.
    if (line_) {
        line_->setFocus();
        line_->selectAll();
    } else {
        block_->setFocus();
        block_->selectAll();
    }
}

QString TextEntryDialog::text() const {
    return line_ ? line_->text() : block_->toPlainText();
}

void TextEntryDialog::updateCounter() {
    // With no limit the counter is hidden; with a limit of 40 and five characters typed it reads
    // "5/40".
    if (options_.maxLength <= 0) {
        counter_->hide();
        return;
    }
    counter_->setText(QStringLiteral("%1/%2").arg(text().size()).arg(options_.maxLength));
}

std::optional<QString> TextEntryDialog::ask(QWidget* parent, const TextEntryOptions& options,
                                            const std::function<QString(const QString&)>& translate) {
    TextEntryDialog dialog(options, translate, parent);
    // Any result other than Accepted, including closing the window, gives no value; the text is
    // read while the dialog still exists on the stack.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.text();
}

}  // namespace quillet
