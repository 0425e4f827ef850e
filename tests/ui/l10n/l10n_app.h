#pragma once

#include <QUrl>
#include <vector>

#include "app_harness.h"
#include "fake_secure_store.h"
#include "ui/language/localisation.h"
#include "ui/shell/app_frame.h"
#include "ui/url_opener.h"

namespace testing_support {

// A URL opener that keeps what it was asked to open.
class RecordingUrlOpener : public quillet::UrlOpener {
public:
    std::vector<QUrl> opened;
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
};

// The whole application with a secure store in memory, a recording URL
// opener, the system set to the given locales and the update check pointed
// at the given folder (a reserved address that never answers when none).
class L10nApp {
public:
    explicit L10nApp(std::optional<QString> storedLanguage = std::nullopt,
                     QUrl downloadBase = QUrl(QStringLiteral("http://127.0.0.1:9/quillet/downloads/")),
                     QStringList systemLocales = {QStringLiteral("en-US")}) {
        usePdfiumOfTheBuild();
        if (storedLanguage) store.values[quillet::kLanguageKey] = *storedLanguage;
        window.resize(1280, 720);
        quillet::ApplicationSetup setup;
        setup.window = &window;
        setup.secureStore = &store;
        setup.urlOpener = &opener;
        setup.revealWindow = [this] { window.show(); };
        setup.fileDialogs = &dialogs;
        setup.assets = quillet::AssetFolder(QStringLiteral(QUILLET_BINARY_DIR "/data"));
        setup.drawingsAt = std::make_shared<quillet::StoredDrawingsLocation>(folder.path());
        setup.systemLocales = [systemLocales] { return systemLocales; };
        setup.themeVariable = QStringLiteral("light");
        setup.downloadBase = downloadBase;
        app = new quillet::Application(std::move(setup));
        waitUntil([this] { return app->isStarted(); });
    }

    ~L10nApp() {
        // Later tests start in English, left to right.
        if (app && app->isStarted()) app->localisation().loadLanguage(QStringLiteral("en"));
    }

    // Picks the language from the app bar's menu, as a user does, and waits
    // for the rebuilt frame.
    bool pick(const QString& code) {
        const quillet::AppFrame* before = app->frame();
        auto* entry = window.findChild<QAction*>(QStringLiteral("language_") + code);
        if (!entry) return false;
        entry->trigger();
        return waitUntil([&] { return app->frame() != before; });
    }

    template <typename Widget = QWidget>
    Widget* find(const QString& objectName) const {
        for (Widget* widget : window.findChildren<Widget*>(objectName))
            if (widget->isVisibleTo(&window)) return widget;
        return nullptr;
    }

    QTemporaryDir folder;
    FakeSecureStore store;
    RecordingUrlOpener opener;
    ScriptedFileDialogs dialogs;
    QWidget window;
    quillet::Application* app = nullptr;
};

}  // namespace testing_support
