// The application library's one entry point, which the host looks up by name.
#include "ui/app_entry.h"

#include <QtGlobal>

#include "ui/shell/application.h"

extern "C" Q_DECL_EXPORT int quilletAppMain(const quillet::AppLaunch& launch) {
    if (!launch.window) return 1;
    quillet::ApplicationSetup setup;
    setup.window = launch.window;
    setup.arguments = launch.arguments;
    setup.secureStore = launch.secureStore;
    setup.urlOpener = launch.urlOpener;
    setup.revealWindow = launch.revealWindow;
    // Owned by the window from here on.
    new quillet::Application(std::move(setup));
    return 0;
}
