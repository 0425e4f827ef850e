// Times the window through its real widgets, offscreen, with PDFium drawing:
// from "Sample" clicked to page 1 drawn, from a 500-page file chosen to its
// page 1 drawn (with the resolution it was drawn at, for a peer to draw the
// same), and 100 pages of that file scrolled at one wheel step a frame (the
// interface thread's time for each step's frame). Prints the median and the
// slowest of each.
// Usage: window_bench [BIG.pdf] [RUNS]
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app_harness.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_view.h"
#include "ui/home/pdf_chooser.h"
#include "ui/shell/app_frame.h"
#include "ui/state/editing_session.h"

namespace {

constexpr int kDefaultRuns = 10;

quillet::PageView* pageView(testing_support::AppHarness& harness) {
    quillet::EditorScreen* editor = harness.app->frame()->editorScreen();
    return editor ? editor->pageArea()->pageView() : nullptr;
}

// From the start given to the page's image painted in the window.
double untilDrawn(testing_support::AppHarness& harness, const QElapsedTimer& timer) {
    if (!testing_support::waitUntil([&] { return pageView(harness) && pageView(harness)->hasImage(); },
                                    60000))
        return -1;
    pageView(harness)->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void report(const char* what, std::vector<double> times, double limit) {
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%-36s median %7.1f ms, slowest %7.1f ms (limit %.0f ms) %s\n", what, median, times.back(),
                limit, times.back() <= limit ? "ok" : "OVER");
}

// One wheel step down over the page, handled with everything it posts: the
// time the interface thread spends on that frame.
double wheelStep(quillet::PageArea& area) {
    QWidget* view = area.viewport();
    const QPointF at = view->rect().center();
    QWheelEvent event(at, view->mapToGlobal(at), {}, QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(view, &event);
    QCoreApplication::processEvents();
    view->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// 100 pages from page 1, a step a frame, frames 16 ms apart as a wheel turned
// steadily gives them; the slowest frame counts.
void scrollHundredPages(testing_support::AppHarness& harness) {
    quillet::PageArea& area = *harness.app->frame()->editorScreen()->pageArea();
    std::vector<double> frames;
    while (harness.app->session()->currentPage() < 100) {
        frames.push_back(wheelStep(area));
        QElapsedTimer gap;
        gap.start();
        while (gap.elapsed() < 16) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    report("a wheel step's frame over 100 pages", frames, 50);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString big = arguments.value(1);
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : kDefaultRuns;

    testing_support::AppHarness harness;
    std::vector<double> sample, bigFile, opened;
    for (int run = 0; run <= runs; ++run) {
        harness.app->session()->startOver();
        QCoreApplication::processEvents();
        auto* button = harness.find<QAbstractButton>(QStringLiteral("Sample"));
        QElapsedTimer timer;
        timer.start();
        button->click();
        const double ms = untilDrawn(harness, timer);
        if (run > 0) sample.push_back(ms);  // the first run loads PDFium
    }
    report("\"Sample\" to page 1 drawn", sample, 100);

    if (!big.isEmpty()) {
        for (int run = 0; run < runs; ++run) {
            harness.app->session()->startOver();
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            quillet::openPdfFile(*harness.app->context(), harness.app->frame(), big);
            testing_support::waitUntil([&] { return harness.app->session()->document() != nullptr; }, 60000);
            opened.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            bigFile.push_back(untilDrawn(harness, timer));
        }
        report("  of which opening", opened, 1000);
        report("500-page file to page 1 drawn", bigFile, 1000);
        std::printf("page 1 drawn at %.1f dpi\n",
                    pageView(harness)->renderedScale() * 72 * pageView(harness)->devicePixelRatioF());
        scrollHundredPages(harness);
    }
    return 0;
}
