#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "signatures/stored_drawings_location.h"
#include "ui/shell/application.h"
#include "ui/shell/file_dialogs.h"

namespace testing_support {

// File dialogs that answer with what the test put in them.
class ScriptedFileDialogs : public quillet::FileDialogs {
public:
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    std::optional<QString> pictureAnswer;
    QString proposedName;
    int saveDialogs = 0;
    int pictureDialogs = 0;

    std::optional<QString> choosePdfToOpen(QWidget*) override { return openAnswer; }
    std::optional<QString> chooseSavePath(QWidget*, const QString& proposed) override {
        ++saveDialogs;
        proposedName = proposed;
        return saveAnswer;
    }
    std::optional<QString> choosePicture(QWidget*) override {
        ++pictureDialogs;
        return pictureAnswer;
    }
};

// Runs the event loop until the condition holds or the time is up; whether it held.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// The build places PDFium in its data folder; QUILLET_PDFIUM, when set, names another one.
inline void usePdfiumOfTheBuild() {
    const QString built = QStringLiteral(QUILLET_BINARY_DIR "/data/libpdfium.so");
    if (QFileInfo::exists(built) && !qEnvironmentVariableIsSet("QUILLET_PDFIUM"))
        qputenv("QUILLET_PDFIUM", built.toLocal8Bit());
}

// The whole application in a window of its own, with scripted file dialogs,
// the assets of the build tree, drawings kept in a temporary folder and no
// secure store.
class AppHarness {
public:
    explicit AppHarness(const QString& theme = QStringLiteral("light"), QSize size = QSize(1280, 720),
                        std::vector<std::string> arguments = {},
                        std::shared_ptr<quillet::PdfEngine> engine = {}) {
        usePdfiumOfTheBuild();
        window.resize(size);
        quillet::ApplicationSetup setup;
        setup.window = &window;
        setup.arguments = std::move(arguments);
        setup.revealWindow = [this] { window.show(); };
        setup.engine = std::move(engine);
        setup.fileDialogs = &dialogs;
        setup.assets = quillet::AssetFolder(QStringLiteral(QUILLET_BINARY_DIR "/data"));
        setup.drawingsAt = std::make_shared<quillet::StoredDrawingsLocation>(folder.path());
        setup.systemLocales = [] { return QStringList{QStringLiteral("en-US")}; };
        setup.themeVariable = theme;
        // No test reaches a real server: the update check meets a closed
        // local port and shows no button.
        setup.downloadBase = QUrl(QStringLiteral("https://127.0.0.1:9/quillet/downloads/"));
        app = new quillet::Application(std::move(setup));
        waitUntil([this] { return app->isStarted(); });
    }

    // The visible widget of the type with the accessible name.
    template <typename Widget = QWidget>
    Widget* find(const QString& accessibleName) const {
        for (Widget* widget : window.findChildren<Widget*>())
            if (widget->accessibleName() == accessibleName && widget->isVisibleTo(&window)) return widget;
        return nullptr;
    }

    QTemporaryDir folder;
    ScriptedFileDialogs dialogs;
    QWidget window;
    quillet::Application* app = nullptr;
};

}  // namespace testing_support
