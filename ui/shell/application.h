#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/asset_folder.h"
#include "ui/controls/theme_colors.h"

class QWidget;

namespace quillet {

class AppFrame;
class EditingSession;
class FileDialogs;
class Localisation;
class NoticeBoard;
class PdfEngine;
class SecureStore;
class StoredDrawingsLocation;
class StoredDrawingsStore;
class ToolkitLanguage;
class UpdateCheck;
class UrlOpener;
struct AppContext;

// Everything the application is started with. The host fills in the window,
// the arguments, the two services and the reveal; tests may also give the
// engine, the file dialogs, the assets, where drawings are kept and the
// system's languages.
struct ApplicationSetup {
    QWidget* window = nullptr;
    std::vector<std::string> arguments;
    SecureStore* secureStore = nullptr;
    UrlOpener* urlOpener = nullptr;
    std::function<void()> revealWindow;

    std::shared_ptr<PdfEngine> engine;                   // PDFium when none
    FileDialogs* fileDialogs = nullptr;                  // the platform's when none
    std::optional<AssetFolder> assets;                   // data/ beside the executable when none
    std::shared_ptr<StoredDrawingsLocation> drawingsAt;  // the user's data folder when none
    std::function<QStringList()> systemLocales;          // the system's when none
    std::optional<QString> themeVariable;                // QUILLET_THEME when none
    std::optional<QUrl> downloadBase;                    // the build's download folder when none
};

// The running application inside its window. Start-up, in order: the
// interface font and theme; the language (start-up waits for it); the one
// editing session; the stored drawings, read in the background; the frame;
// then the window is revealed, and a PDF named on the command line opens.
// A change of language rebuilds the frame, app bar included, in the new
// language and direction; the session and the run's update check stay.
// Closing the window with unsaved changes asks first.
class Application : public QObject {
    Q_OBJECT

public:
    explicit Application(ApplicationSetup setup);
    ~Application() override;

    bool isStarted() const { return frame_ != nullptr; }
    EditingSession* session() const { return session_.get(); }
    AppFrame* frame() const { return frame_; }
    AppContext* context() const { return context_.get(); }
    Localisation& localisation() const { return *localisation_; }
    UpdateCheck& updateCheck() const { return *updateCheck_; }

signals:
    void started();

protected:
    // Closing the window first settles the unsaved changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void continueStartUp();
    void buildFrame();

    ApplicationSetup setup_;
    AssetFolder assets_;
    ThemeColors colors_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    std::unique_ptr<Localisation> localisation_;
    std::unique_ptr<ToolkitLanguage> toolkitLanguage_;
    std::unique_ptr<UpdateCheck> updateCheck_;
    std::unique_ptr<StoredDrawingsStore> drawingsStore_;
    std::unique_ptr<EditingSession> session_;
    NoticeBoard* notices_ = nullptr;
    std::unique_ptr<AppContext> context_;
    AppFrame* frame_ = nullptr;
    std::optional<QString> pdfAtStart_;
    // The unsaved changes were settled: the next close goes through.
    bool closeSettled_ = false;
};

}  // namespace quillet
