// Times "Signature from a photo" through the running application, offscreen:
// from the picture file chosen to the image item placed on the sample's
// page, for a 1600 × 1200 photo-like JPEG. Prints the median and the slowest,
// then the medians of the steps alone: the worker's part on the interface
// thread and on a worker, and the interface's part.
// Usage: picture_flow_bench [RUNS]
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app_harness.h"
#include "photo/photo_like_picture.h"
#include "signatures/ink_extraction.h"
#include "signatures/picture_decoder.h"
#include "signatures/signature_photo.h"
#include "ui/photo/signature_from_photo.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace {

// Used when no first argument is given.
constexpr int kDefaultRuns = 20;
// Only the slowest whole-flow run is checked against this, and it changes only the printed "ok" or
// "OVER", not the exit code.
constexpr double kLimitMs = 150;

// Runs the step `runs` times and returns the element at index size / 2 of the sorted times; for an
// even count that is the upper of the two middle values, e.g. the 11th fastest of 20.
template <typename Step>
double medianMs(int runs, Step step) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The whole flow, file chosen to item placed, timed `runs` times after a warm-up run.
bool printWholeFlow(testing_support::AppHarness& harness, int runs) {
    quillet::EditingSession& session = *harness.app->session();
    std::vector<double> times;
    // Runs runs + 1 times, because run 0 is left out of the times.
    for (int run = 0; run <= runs; ++run) {
        const std::size_t before = session.items().size();
        QElapsedTimer timer;
        timer.start();
        // The picture file comes from the harness's pictureAnswer, set in main, so no dialog waits
        // for a person.
        QFuture<void> flow = quillet::signatureFromPhoto(&harness.window, *harness.app->context());
        // The result of waitUntil is not checked here; a flow that did not finish in time shows up
        // in the item count check just below.
        testing_support::waitUntil([&] { return flow.isFinished(); }, 60000);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (session.items().size() != before + 1) {
            std::fprintf(stderr, "no item was placed\n");
            return false;
        }
        if (run > 0) times.push_back(ms);  // the first run warms the decoders up
        // Undoing the placed item keeps the item count the same at the start of every run, which
        // the check above depends on.
        session.undo();
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "picture file chosen to item placed (1600 x 1200 JPEG): median %.1f ms, slowest %.1f ms "
        "(limit %.0f ms) %s\n",
        times[times.size() / 2], times.back(), kLimitMs, times.back() <= kLimitMs ? "ok" : "OVER");
    return true;
}

// The steps of the flow, each timed alone.
void printPartsAlone(testing_support::AppHarness& harness, const QString& path, int runs) {
    quillet::EditingSession& session = *harness.app->session();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const quillet::Picture picture = quillet::decodePicture(bytes);
    const std::optional<quillet::CutOut> cut = quillet::extractInk(picture);
    // The pixel buffer is built once and shared by every placing run, so no copy is made inside
    // the timed step.
    const quillet::ItemPixels pixels{std::make_shared<const std::vector<std::uint8_t>>(cut->rgba), cut->width,
                                     cut->height};
    // Each add is paired with an undo, so items do not pile up between runs.
    const double placing = medianMs(runs, [&] {
        session.addItem(quillet::ItemKind::image, 100, 100, pixels);
        session.undo();
    });
    std::printf("  of which, alone: placing and taking back the item %.1f ms\n", placing);
    const double roundTrip = medianMs(runs, [&] {
        // The continuation is given the session as its context, so it runs on the interface
        // thread; the time includes the hop back, which only happens while waitUntil lets events
        // run.
        QFuture<void> done = QtConcurrent::run(quillet::signatureFromPictureFile, path)
                                 .then(&session, [](quillet::SignaturePhotoResult) {});
        testing_support::waitUntil([&] { return done.isFinished(); }, 60000);
    });
    std::printf("  of which, alone: worker and back %.1f ms\n", roundTrip);
    // Blocking without an event loop leaves out the hop back, so the gap between this and the
    // round trip above is what the return costs.
    const double blockingTrip = medianMs(runs, [&] {
        QFuture<quillet::SignaturePhotoResult> done =
            QtConcurrent::run(quillet::signatureFromPictureFile, path);
        done.waitForFinished();
    });
    std::printf("  of which, alone: on a worker, waited for without an event loop %.1f ms\n", blockingTrip);
    // An empty task measures only the thread pool's dispatch and the return through the event
    // loop.
    const double emptyTrip = medianMs(runs, [&] {
        QFuture<void> done = QtConcurrent::run([] {}).then(&session, [] {});
        testing_support::waitUntil([&] { return done.isFinished(); }, 60000);
    });
    std::printf("  of which, alone: an empty task there and back %.1f ms (pool threads %d, active %d)\n",
                emptyTrip, QThreadPool::globalInstance()->maxThreadCount(),
                QThreadPool::globalInstance()->activeThreadCount());
    const double notice = medianMs(runs, [&] {
        quillet::showNotice(*harness.app->context(), QStringLiteral("Drag the signature into place."));
        // Lets the notice's queued events run inside the timed step.
        QCoreApplication::processEvents();
    });
    std::printf("  of which, alone: a notice %.1f ms\n", notice);
    const double cursor = medianMs(runs, [&] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        QCoreApplication::processEvents();
        QApplication::restoreOverrideCursor();
        QCoreApplication::processEvents();
    });
    std::printf("  of which, alone: the busy pointer %.1f ms\n", cursor);
    // C++ does not fix the order in which function arguments are evaluated, so these three medians
    // may be measured in any order.
    std::printf("  of which, alone: decoding %.1f ms, extraction %.1f ms, both from the file %.1f ms\n",
                medianMs(runs, [&] { quillet::decodePicture(bytes); }),
                medianMs(runs, [&] { quillet::extractInk(picture); }),
                medianMs(runs, [&] { quillet::signatureFromPictureFile(path); }));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int runs = arguments.size() > 1 ? arguments[1].toInt() : kDefaultRuns;

    // The folder and the photo in it are removed when main returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("signature.jpg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(testing_support::makePhotoLikePicture(QSize(1600, 1200)).jpeg);
    }

    testing_support::AppHarness harness;
    quillet::EditingSession& session = *harness.app->session();
    harness.find<QAbstractButton>(QStringLiteral("Sample"))->click();
    // A flow needs an open document, so nothing is timed until the sample has loaded.
    if (!testing_support::waitUntil([&] { return session.document() != nullptr; }, 60000)) return 1;
    // Set before any flow runs, so every signatureFromPhoto call below is given the photo's path
    // as its picture.
    harness.dialogs.pictureAnswer = path;

    // The steps are timed alone only after the whole flow has placed an item on every run.
    if (!printWholeFlow(harness, runs)) return 1;
    printPartsAlone(harness, path, runs);
    return 0;
}
