#include "ui/editor/page_number_box.h"

#include <QFocusEvent>
#include <QLocale>
#include <QRegularExpressionValidator>

namespace quillet {

namespace {
// Room for "500" and the frame.
constexpr int kBoxWidth = 56;
// More digits than any page count the editor opens.
constexpr int kMaxDigits = 4;
}  // namespace

PageNumberBox::PageNumberBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("pageNumber"));
    setFixedWidth(kBoxWidth);
    setAlignment(Qt::AlignCenter);
    setMaxLength(kMaxDigits);
    // The digits of any script: the number is read in the interface's language.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d*"), QRegularExpression::UseUnicodePropertiesOption), this));
    connect(this, &QLineEdit::returnPressed, this, &PageNumberBox::choose);
}

void PageNumberBox::showPage(int pageIndex, int pageCount) {
    const bool moved = pageIndex != pageIndex_ || pageCount != pageCount_;
    pageIndex_ = pageIndex;
    pageCount_ = pageCount;
    // What is being typed stays until the page moves.
    if (moved || !hasFocus()) showCurrent();
}

void PageNumberBox::showCurrent() {
    setText(QLocale().toString(pageIndex_ + 1));
}

void PageNumberBox::choose() {
    bool isNumber = false;
    int typed = QLocale().toInt(text(), &isNumber);
    if (!isNumber) typed = text().toInt(&isNumber);
    showCurrent();
    if (!isNumber || typed < 1 || typed > pageCount_) {
        selectAll();
        return;
    }
    if (typed - 1 != pageIndex_) emit pageChosen(typed - 1);
}

void PageNumberBox::focusOutEvent(QFocusEvent* event) {
    // A number typed and left without Enter goes nowhere.
    showCurrent();
    QLineEdit::focusOutEvent(event);
}

}  // namespace quillet
