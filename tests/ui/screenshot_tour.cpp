// Drives the real widgets offscreen and writes PNGs of what a user sees: the
// home screen and the editor on the sample's first page, wide (1280 × 720)
// and narrow (600 × 900), light and dark. With --walk it also answers a
// field of the sample and saves the signed copy beside the pictures.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <cstdio>

#include "app_harness.h"
#include "pdf/read/form_field.h"
#include "ui/editing_session.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_view.h"
#include "ui/shell/app_frame.h"

namespace {

struct Shape {
    const char* name;
    QSize size;
};

constexpr Shape kShapes[] = {{"wide", {1280, 720}}, {"narrow", {600, 900}}};
constexpr const char* kThemes[] = {"light", "dark"};

// Queued layout passes settle before the picture is taken.
void settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool save(QWidget& window, const QDir& folder, const QString& name) {
    settle();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

bool pageDrawn(const testing_support::AppHarness& harness) {
    const quillet::EditorScreen* editor = harness.app->frame()->editorScreen();
    return editor && editor->pageArea()->pageView()->hasImage();
}

bool clickSample(testing_support::AppHarness& harness) {
    auto* sample = harness.find<QAbstractButton>(QStringLiteral("Sample"));
    if (sample) {
        sample->click();
    } else {
        harness.app->frame()->findChild<QAction*>(QStringLiteral("loadSampleAction"))->trigger();
    }
    return testing_support::waitUntil([&] { return pageDrawn(harness); });
}

// Answers the sample's first text field and saves the signed copy.
bool walk(const QDir& folder) {
    testing_support::AppHarness harness(QStringLiteral("light"));
    if (!clickSample(harness)) return false;
    quillet::EditingSession& session = *harness.app->session();
    for (const quillet::FormField& field : session.fillableFields()) {
        if (field.kind != quillet::FieldKind::text) continue;
        session.setAnswer(field, "Jane Q. Public");
        break;
    }
    harness.dialogs.saveAnswer = folder.filePath(QStringLiteral("sample-agreement-signed.pdf"));
    auto* save = harness.find<QAbstractButton>(QStringLiteral("Save signed PDF"));
    if (!save) return false;
    save->click();
    if (!testing_support::waitUntil(
            [&] { return QFileInfo::exists(*harness.dialogs.saveAnswer) && !session.busy(); }))
        return false;
    std::printf("saved %s\n", qPrintable(*harness.dialogs.saveAnswer));
    return ::save(harness.window, folder, QStringLiteral("editor-after-save"));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    const bool walkToo = arguments.removeAll(QStringLiteral("--walk")) > 0;
    const QDir folder(arguments.value(1, QStringLiteral(QUILLET_BINARY_DIR "/screenshots")));
    QDir().mkpath(folder.path());

    bool ok = true;
    for (const char* theme : kThemes) {
        for (const Shape& shape : kShapes) {
            testing_support::AppHarness harness(QString::fromLatin1(theme), shape.size);
            const QString suffix =
                QStringLiteral("-%1-%2").arg(QLatin1String(shape.name), QLatin1String(theme));
            ok &= save(harness.window, folder, QStringLiteral("home") + suffix);
            if (!clickSample(harness)) {
                std::fprintf(stderr, "the sample's page was not drawn\n");
                ok = false;
                continue;
            }
            ok &= save(harness.window, folder, QStringLiteral("editor") + suffix);
            if (auto* sheet = harness.find<QAbstractButton>(QStringLiteral("Fields & more"))) {
                sheet->click();
                ok &= save(harness.window, folder, QStringLiteral("editor-sheet") + suffix);
            }
        }
    }
    if (walkToo && !walk(folder)) {
        std::fprintf(stderr, "the walk through the sample did not finish\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
