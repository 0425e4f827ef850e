#include "host/first_frame_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quillet {

FirstFrameProbe::FirstFrameProbe(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Queued: the paint that is starting finishes and reaches the screen first.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    }
    return false;
}

}  // namespace quillet
