#pragma once

#include <QScrollArea>

class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace quillet {

struct AppContext;
class MessageBanner;

// What the window shows while no document is open: what the application
// does, "Choose PDF", and why the last open failed.
class HomeScreen : public QScrollArea {
    Q_OBJECT

public:
    explicit HomeScreen(AppContext& context, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillColumn();
    void refresh();
    void layOutPage();

    AppContext& context_;
    QWidget* column_ = nullptr;
    QVBoxLayout* bannerSlot_;
    MessageBanner* banner_ = nullptr;
    QProgressBar* progress_;
    QPushButton* choose_;
};

}  // namespace quillet
