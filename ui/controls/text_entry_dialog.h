#pragma once

#include <QDialog>
#include <QFuture>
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
    // Run on the entered text when it is confirmed: nothing closes the
    // dialog, a sentence is shown in it with the text selected for another
    // try. None accepts any text.
    std::function<QFuture<QString>(const QString&)> check;
};

// A modal dialog with one text box: the entered text, or nothing when
// cancelled. The box takes the focus with its text selected, so typing
// replaces it, and counts characters against the limit; a single line
// confirms with Enter, a multiline box (six lines high) with Ctrl+Enter.
class TextEntryDialog : public QDialog {
    Q_OBJECT

public:
    TextEntryDialog(const TextEntryOptions& options, const std::function<QString(const QString&)>& translate,
                    QWidget* parent = nullptr);

    QString text() const;

    static std::optional<QString> ask(QWidget* parent, const TextEntryOptions& options,
                                      const std::function<QString(const QString&)>& translate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeBlock();
    QWidget* makeLine();
    QHBoxLayout* makeButtons(const std::function<QString(const QString&)>& translate);
    void updateCounter();
    void confirm();
    void showProblem(const QString& problem);

    TextEntryOptions options_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* block_ = nullptr;
    QLabel* counter_;
    QLabel* problem_;
    QPushButton* confirm_ = nullptr;
};

}  // namespace quillet
