// Writes PNGs of the home screen and the editor (on the sample's first page)
// in German, Arabic (right to left), Japanese and Hindi, to look at every
// script the interface font falls back from; and of the update button with
// its dialog and the open language menu.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <cstdio>

#include "l10n_app.h"
#include "local_web_server.h"
#include "screenshot_saving.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_view.h"
#include "ui/shell/update_button.h"
#include "ui/shell/update_dialog.h"
#include "ui/state/editing_session.h"

namespace {

constexpr const char* kLanguages[] = {"de", "ar", "ja", "hi"};

bool pictureLanguage(const QString& code, const QDir& folder) {
    testing_support::L10nApp harness(code);
    if (harness.app->localisation().currentLanguage() != code) return false;
    bool ok = testing_support::savePicture(harness.window, folder, QStringLiteral("home-") + code);
    harness.find<QAbstractButton>(QStringLiteral("sampleButton"))->click();
    const bool drawn = testing_support::waitUntil([&] {
        const quillet::EditorScreen* editor = harness.app->frame()->editorScreen();
        return editor && editor->pageArea()->pageView()->hasImage();
    });
    return ok && drawn &&
           testing_support::savePicture(harness.window, folder, QStringLiteral("editor-") + code);
}

// The bar with the update button, its dialog over the window, and the
// language menu open, in the given language.
bool pictureUpdateAndMenu(const QString& code, const QDir& folder) {
    testing_support::LocalWebServer server;
    server.response = testing_support::LocalWebServer::reply(200, "1.1.0");
    testing_support::L10nApp harness(code, server.downloadBase());
    auto* button = harness.window.findChild<quillet::UpdateButton*>();
    if (!testing_support::waitUntil([&] { return button->isVisible(); })) return false;
    button->click();
    auto* dialog = harness.window.findChild<quillet::UpdateDialog*>();
    if (!testing_support::waitUntil([&] { return dialog && dialog->isVisible(); })) return false;
    testing_support::settleForPicture();
    QPixmap picture = harness.window.grab();
    {
        QPainter painter(&picture);
        const QPixmap card = dialog->grab();
        painter.drawPixmap((picture.width() - card.width()) / 2, (picture.height() - card.height()) / 2,
                           card);
    }
    const QString dialogPath =
        folder.filePath(QStringLiteral("update-dialog-") + code + QStringLiteral(".png"));
    bool ok = picture.save(dialogPath);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(dialogPath));
    dialog->reject();

    QMenu* menu = harness.find<QToolButton>(QStringLiteral("languagePicker"))->menu();
    menu->popup(QPoint(0, 0));
    testing_support::settleForPicture();
    const QString menuPath =
        folder.filePath(QStringLiteral("language-menu-") + code + QStringLiteral(".png"));
    const bool menuSaved = menu->grab().save(menuPath);
    std::printf("%s %s\n", menuSaved ? "wrote" : "could not write", qPrintable(menuPath));
    menu->hide();
    return ok && menuSaved;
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
    for (const char* code : {"de", "ar"}) ok = pictureUpdateAndMenu(QString::fromLatin1(code), folder) && ok;
    return ok ? 0 : 1;
}
