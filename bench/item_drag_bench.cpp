// Times dragging a placed signature over the sample's first page through the
// real widgets, offscreen: each step is one pointer movement handled and the
// window repainted. Prints the median and the slowest of the steps.
// Usage: item_drag_bench [STEPS]
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app_harness.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_view.h"
#include "ui/items/item_overlay.h"
#include "ui/items/page_overlays.h"
#include "ui/shell/app_frame.h"
#include "ui/state/editing_session.h"

namespace {

constexpr int kDefaultSteps = 100;
// One frame at 60 frames a second.
constexpr double kFrameBudgetMs = 16;

// The pointer at a point of the screen, as the widget under it gets it.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF global, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Lets every queued repaint reach the window's backing store.
void paintPending() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int steps = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : kDefaultSteps;

    testing_support::AppHarness harness;
    auto* sample = harness.find<QAbstractButton>(QStringLiteral("Sample"));
    if (!sample) return 1;
    sample->click();
    auto editor = [&] { return harness.app->frame()->editorScreen(); };
    if (!testing_support::waitUntil(
            [&] { return editor() && editor()->pageArea()->pageView()->hasImage(); })) {
        std::fprintf(stderr, "the sample's page was not drawn\n");
        return 1;
    }
    quillet::EditingSession& session = *harness.app->session();
    quillet::InkDrawing drawing;
    for (int i = 0; i < 400; ++i)
        drawing.strokes.push_back({{i / 400.0, 0.5 + 0.4 * std::sin(i / 9.0)}, {(i + 1) / 400.0, 0.5}});
    drawing.aspect = 3;
    session.setDrawing(quillet::ItemKind::signature, drawing, false);
    session.addItem(quillet::ItemKind::check, 400, 600);
    session.addItem(quillet::ItemKind::date, 300, 650);
    session.addItem(quillet::ItemKind::signature, 200, 300);
    const std::int64_t id = *session.selectedItemId();
    quillet::ItemOverlay* overlay = editor()->pageArea()->overlays()->overlayOf(id);
    paintPending();

    const QPointF start = overlay->mapToGlobal(QRectF(overlay->rect()).center());
    sendMouse(overlay, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    std::vector<double> times;
    for (int step = 1; step <= steps; ++step) {
        // Out and back along a diagonal, 3 pixels a step.
        const double along = 3.0 * (step <= steps / 2 ? step : steps - step);
        QElapsedTimer timer;
        timer.start();
        sendMouse(overlay, QEvent::MouseMove, start + QPointF(along, along * 0.5), Qt::NoButton,
                  Qt::LeftButton);
        paintPending();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    sendMouse(overlay, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);

    std::sort(times.begin(), times.end());
    std::printf("%d drag steps on the sample page: median %.2f ms, slowest %.2f ms (limit %.0f ms) %s\n",
                steps, times[times.size() / 2], times.back(), kFrameBudgetMs,
                times.back() <= kFrameBudgetMs ? "ok" : "OVER");
    return times.back() <= kFrameBudgetMs ? 0 : 2;
}
