#pragma once

#include <QDialog>
#include <QString>

namespace quillet {

// The texts of a question with two answers, all as shown.
struct ConfirmTexts {
    QString title;
    QString text;
    QString cancel;
    QString confirm;
};

// A modal question with two answers: the confirming one (on the right, the
// default for Enter) and the one that goes back (also Escape).
class ConfirmDialog : public QDialog {
    Q_OBJECT

public:
    explicit ConfirmDialog(const ConfirmTexts& texts, QWidget* parent = nullptr);

    // Whether the user confirmed.
    static bool ask(QWidget* parent, const ConfirmTexts& texts);
};

}  // namespace quillet
