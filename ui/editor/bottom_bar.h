#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace quillet {

struct AppContext;

// The narrow layout's bar under the page: the row of item chips, then
// "Fields & more" (or "More"), which opens the sheet, and "Save PDF".
class BottomBar : public QWidget {
    Q_OBJECT

public:
    explicit BottomBar(AppContext& context, QWidget* parent = nullptr);
    void refresh();

    // Where the item chips go, 6 pixels apart, in a row that scrolls.
    QHBoxLayout* chipRow() const { return chips_; }

private:
    AppContext& context_;
    QWidget* chipStrip_;
    QHBoxLayout* chips_;
    QPushButton* more_;
    QPushButton* save_;
};

}  // namespace quillet
