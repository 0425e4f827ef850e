#pragma once

#include <QWidget>

namespace quillet {

struct AppContext;

// The sheet's height as a share of the window's: where it opens, and how far
// it can be dragged.
constexpr double kSheetOpenShare = 0.70;
constexpr double kSheetMinShare = 0.25;
constexpr double kSheetMaxShare = 0.95;

// The side panel's cards in a sheet over the window, from its bottom edge.
// Dragging the handle moves it between 25 % and 95 %; dragging it below the
// lower end or tapping outside closes it.
class BottomSheet : public QWidget {
    Q_OBJECT

public:
    // Covers the window and deletes itself when closed.
    BottomSheet(AppContext& context, QWidget* window);

    double share() const { return share_; }
    // Moves the sheet to the share, kept within 25 %–95 %.
    void setShare(double share);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QWidget* sheet_;
    QWidget* handle_;
    double share_ = kSheetOpenShare;
    int dragStartY_ = 0;
    double dragStartShare_ = 0;
};

}  // namespace quillet
