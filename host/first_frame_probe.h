#pragma once

#include <QObject>

class QWidget;

namespace quillet {

// Set, this variable makes quillet_app quit as soon as its window has drawn
// its first frame: for timing the start-up (bench/window_bench.sh).
inline constexpr char kQuitAfterFirstFrameVariable[] = "QUILLET_QUIT_AFTER_FIRST_FRAME";

// Quits the application once the window's first paint is done.
class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quillet
