// Writes PNGs of the home screen and the editor (on the sample's first page)
// in German, Arabic (right to left), Japanese and Hindi, to look at every
// script the interface font falls back from.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "l10n_app.h"
#include "ui/editing_session.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_view.h"

namespace {

constexpr const char* kLanguages[] = {"de", "ar", "ja", "hi"};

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

bool pictureLanguage(const QString& code, const QDir& folder) {
    testing_support::L10nApp harness(code);
    if (harness.app->localisation().currentLanguage() != code) return false;
    bool ok = save(harness.window, folder, QStringLiteral("home-") + code);
    harness.find<QAbstractButton>(QStringLiteral("sampleButton"))->click();
    const bool drawn = testing_support::waitUntil([&] {
        const quillet::EditorScreen* editor = harness.app->frame()->editorScreen();
        return editor && editor->pageArea()->pageView()->hasImage();
    });
    return ok && drawn && save(harness.window, folder, QStringLiteral("editor-") + code);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                               : QStringLiteral(QUILLET_BINARY_DIR "/screenshots"));
    if (!QDir().mkpath(folder.path())) return 1;
    bool ok = true;
    for (const char* code : kLanguages) ok = pictureLanguage(QString::fromLatin1(code), folder) && ok;
    return ok ? 0 : 1;
}
