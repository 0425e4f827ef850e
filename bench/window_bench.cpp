// Times the window through its real widgets, offscreen, with PDFium drawing:
// from "Sample" clicked to page 1 drawn, and from a 500-page file chosen to
// its page 1 drawn. Prints the median and the slowest of each.
// Usage: window_bench [BIG.pdf] [RUNS]
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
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
    report("\"Sample\" to page 1 drawn", sample, 300);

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
    }
    return 0;
}
