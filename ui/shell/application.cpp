/*
 * Starts the application in two phases. The constructor parses the launch options, applies the
 * theme, supplies missing file dialogs and the engine, creates the update check and the
 * localisation, then waits for the saved language to be restored. continueStartUp then builds the
 * drawings store, the session, the notices, the context and the frame, and opens a PDF named at
 * launch. Every language change rebuilds the whole frame. An event filter on the window holds back
 * a close while changes are unsaved and lets it through once they are settled.
 */
#include "ui/shell/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <filesystem>
#include <utility>

#include "session/pdfium_engine.h"
#include "signatures/stored_drawings_location.h"
#include "signatures/stored_drawings_store.h"
#include "ui/home/pdf_chooser.h"
#include "ui/items/overlay_accessibility.h"
#include "ui/language/localisation.h"
#include "ui/language/toolkit_language.h"
#include "ui/save/unsaved_changes.h"
#include "ui/shell/app_context.h"
#include "ui/shell/app_frame.h"
#include "ui/shell/file_dialogs.h"
#include "ui/shell/launch_options.h"
#include "ui/shell/notice_board.h"
#include "ui/shell/theme.h"
#include "ui/state/editing_session.h"
#include "ui/updates/update_check.h"

namespace quillet {

namespace {

// The data folder's files as the handwriting faces are read.
AssetReader assetReader(AssetFolder assets) {
    // Each call reads the path inside the assets folder; a file that cannot be read gives nullopt,
    // and its bytes are copied into a vector.
    return [assets](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
        const std::optional<QByteArray> bytes = assets.read(QString::fromStdString(path));
        if (!bytes) return std::nullopt;
        return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
    };
}

std::optional<QString> themeVariableOf(const ApplicationSetup& setup) {
    // A value given in the setup wins over the environment; an unset variable gives nothing.
    if (setup.themeVariable) return setup.themeVariable;
    if (!qEnvironmentVariableIsSet(kThemeVariable)) return std::nullopt;
    return qEnvironmentVariable(kThemeVariable);
}

}  // namespace

Application::Application(ApplicationSetup setup)
    : QObject(setup.window),
      setup_(std::move(setup)),
      assets_(setup_.assets ? *setup_.assets : AssetFolder::besideExecutable()) {
    const LaunchOptions options = parseLaunchOptions(setup_.arguments, themeVariableOf(setup_));
    pdfAtStart_ = options.pdfPath;

    registerInterfaceFont(assets_);
    colors_ = ThemeColors::forDark(resolvesToDark(options.theme));
    // The cast fails when the instance is only a QCoreApplication, and then no theme is applied.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        applyTheme(*application, colors_);
    installOverlayAccessibility();

    if (!setup_.fileDialogs) {
        // Dialogs made here are owned here; the setup then points at them, so later code reads one
        // place.
        ownDialogs_ = std::make_unique<PlatformFileDialogs>();
        setup_.fileDialogs = ownDialogs_.get();
    }
    if (!setup_.engine) setup_.engine = pdfiumEngine();

    updateCheck_ =
        std::make_unique<UpdateCheck>(setup_.downloadBase ? *setup_.downloadBase : configuredDownloadBase());
    toolkitLanguage_ = std::make_unique<ToolkitLanguage>();
    localisation_ = std::make_unique<Localisation>(assets_, setup_.secureStore, setup_.systemLocales);
    // The rest of start-up waits for the language, so the first frame is already built in it; the
    // continuation runs in this object's context.
    localisation_->restoreLanguage().then(this, [this] { continueStartUp(); });
}

Application::~Application() {
    // The screens refer to the session and the context: they go first.
    delete frame_;
    delete notices_;
}

void Application::continueStartUp() {
    const StoredDrawingsLocation location =
        setup_.drawingsAt ? *setup_.drawingsAt : StoredDrawingsLocation::forCurrentUser();
    drawingsStore_ = std::make_unique<StoredDrawingsStore>(location);
    const AssetFolder assets = assets_;
    Localisation* localisation = localisation_.get();
    session_ = std::make_unique<EditingSession>(SessionServices{
        setup_.engine,
        [assets] { return readPublicSans(assets); },
        [localisation](const QString& text) { return localisation->translate(text); },
        drawingsStore_.get(),
        quillet::today,
        [assets] { return loadHandwritingFaces(assetReader(assets)); },
        {std::filesystem::path(assets.root().toStdU16String())},
    });
    // The frame is built without waiting for the stored drawings; the session receives them
    // whenever the read finishes.
    drawingsStore_->read().then(this, [this](QFuture<std::optional<StoredDrawings>> reading) {
        std::optional<StoredDrawings> record;
        try {
            // result() rethrows an exception stored in the future, which the catch below turns
            // into no record.
            record = reading.result();
        } catch (...) {
            // A record that cannot be read leaves the defaults.
        }
        session_->applyStoredDrawings(record);
    });

    // Parented to the window, not to the frame, so notices survive frame rebuilds.
    notices_ = new NoticeBoard(setup_.window);
    context_ =
        std::unique_ptr<AppContext>(new AppContext{*session_, *localisation_, *setup_.fileDialogs, *notices_,
                                                   colors_, updateCheck_.get(), setup_.urlOpener});
    buildFrame();
    connect(localisation_.get(), &Localisation::currentLanguageChanged, this, [this] { buildFrame(); });

    setup_.window->installEventFilter(this);
    if (setup_.revealWindow) setup_.revealWindow();
    // A PDF named at launch opens only after the window is revealed, through the same path a
    // chosen file takes.
    if (pdfAtStart_) openPdfFile(*context_, frame_, *pdfAtStart_);
    emit started();
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    // std::exchange reads and clears the flag, so only the one close issued after settling passes;
    // any later close is checked again.
    if (watched != setup_.window || event->type() != QEvent::Close || std::exchange(closeSettled_, false))
        return QObject::eventFilter(watched, event);
    // With nothing unsaved, or before start-up has made the session, the close goes ahead
    // unchanged.
    if (!session_ || !session_->hasUnsavedChanges()) return false;
    // Ignoring keeps the window open, and returning true stops the event here.
    event->ignore();
    // Asked once the close is over: the platform may be inside it.
    QTimer::singleShot(0, this, [this] {
        afterUnsavedChanges(*context_, setup_.window, [this] {
            // Set just before the close, so the filter lets this one through.
            closeSettled_ = true;
            setup_.window->close();
        });
    });
    return true;
}

void Application::buildFrame() {
    QWidget* window = setup_.window;
    toolkitLanguage_->apply(localisation_->currentLanguage());
    // The host names the window itself; the application's title, in the
    // interface language, is what assistive technology reads for it.
    window->setAccessibleName(localisation_->translate(QStringLiteral("Quillet – morvane")));
    // The window's layout is made on the first build and reused by each rebuild.
    auto* layout = qobject_cast<QVBoxLayout*>(window->layout());
    if (!layout) {
        layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    if (frame_) {
        // The language may change from a control inside the old frame.
        frame_->hide();
        layout->removeWidget(frame_);
        frame_->deleteLater();
    }
    frame_ = new AppFrame(*context_, window);
    layout->addWidget(frame_);
    frame_->show();
    // The new frame is stacked above its siblings, so the notice board is raised back over it.
    notices_->raise();
}

}  // namespace quillet
