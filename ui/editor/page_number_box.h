#pragma once

#include <QLineEdit>

namespace quillet {

// The page shown, as a number in the interface language's digits that the
// user can type over: Enter goes to the typed page. Only digits can be
// typed; a number beyond the pages, or none, puts the current page back,
// selected, and goes nowhere.
class PageNumberBox : public QLineEdit {
    Q_OBJECT

public:
    explicit PageNumberBox(QWidget* parent = nullptr);

    // Shows the page (from 0) of the count; the typed text gives way to it.
    void showPage(int pageIndex, int pageCount);

signals:
    // The user asked for the page (from 0), which exists.
    void pageChosen(int pageIndex);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void choose();
    void showCurrent();

    int pageIndex_ = -1;
    int pageCount_ = 0;
};

}  // namespace quillet
