#pragma once

#include <QFrame>

class QAction;
class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace quillet {

struct AppContext;

// The bar across the top of the window: the logo, the name, the places of
// the update button and the language picker, and the two session actions,
// in the bar when wide and in the "More" menu when narrow.
class AppBar : public QFrame {
    Q_OBJECT

public:
    explicit AppBar(AppContext& context, QWidget* parent = nullptr);

    void setWide(bool wide);
    // The update button and the language picker, in that order.
    QHBoxLayout* extensionSlot() const { return extensions_; }

signals:
    void sampleRequested();
    void startOverRequested();

private:
    QAction* setUpSessionActions(const AppContext& context);

    QHBoxLayout* extensions_;
    QPushButton* sample_;
    QToolButton* startOver_;
    QToolButton* more_;
};

}  // namespace quillet
