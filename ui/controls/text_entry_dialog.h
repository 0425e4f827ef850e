#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillet {

struct TextEntryOptions {
    QString title;
    int maxLength = 0;
    QString label;
    QString initialText;
    bool multiline = false;
    bool obscure = false;
    // Shown as given, not translated.
    QString confirmLabel = QStringLiteral("Done");
    // Why the text cannot be taken, shown in the dialog, which stays open
    // with the text; an empty message, or no function, lets it close.
    std::function<QString(const QString&)> refusal = {};
};

// A modal dialog with one text box: the entered text, or nothing when
// cancelled. The box takes the focus, counts characters against the limit;
// a single line confirms with Enter, a multiline box is six lines high.
class TextEntryDialog : public QDialog {
    Q_OBJECT

public:
    TextEntryDialog(const TextEntryOptions& options, const std::function<QString(const QString&)>& translate,
                    QWidget* parent = nullptr);

    QString text() const;
    // Closes with the text unless the options' refusal holds it back.
    void accept() override;

    static std::optional<QString> ask(QWidget* parent, const TextEntryOptions& options,
                                      const std::function<QString(const QString&)>& translate);

private:
    QWidget* makeBlock();
    QWidget* makeLine();
    QHBoxLayout* makeButtons(const std::function<QString(const QString&)>& translate);
    void updateCounter();

    TextEntryOptions options_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* block_ = nullptr;
    QLabel* counter_;
    QLabel* refusal_;
};

}  // namespace quillet
