// quillet_app: starts Qt, makes the window, loads the application code from
// data/ beside the executable and hands it the window, the arguments and the
// two platform services. On Windows it first attaches a console when there is
// one to write to, enters COM and asks for per-monitor DPI awareness; the
// window's title bar follows the system's light or dark choice (host/win32/).
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "host/app_library.h"
#include "host/desktop_url_opener.h"
#include "host/first_frame_probe.h"
#include "host/host_window.h"
#include "platform/keychain_secure_store.h"
#include "ui/app_entry.h"

#ifdef _WIN32
#include "host/title_bar_theme_filter.h"
#include "host/win32/com_apartment.h"
#include "host/win32/command_line.h"
#include "host/win32/console.h"
#include "host/win32/dpi_awareness.h"
#endif

namespace {

int fail(const QString& reason) {
    std::fprintf(stderr, "quillet_app: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

#ifdef Q_OS_LINUX
// Without a display Qt would abort; say so in one line instead.
bool displayMissing() {
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef Q_OS_LINUX
    if (displayMissing())
        return fail(QStringLiteral("no display to open the window on (DISPLAY is not set)"));
#endif
#ifdef _WIN32
    quillet::win32::attachConsole(quillet::win32::systemConsoleCalls());
    const quillet::win32::ComApartment com;
    quillet::win32::ensurePerMonitorDpiAwareness(quillet::win32::systemDpiAwarenessCalls());
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    // Ties the window to quillet.desktop (its icon and name in the desktop's task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("quillet"));

    quillet::AppLibrary library;
    const quillet::AppEntryPoint entry = library.load(QCoreApplication::applicationDirPath());
    if (!entry) return fail(library.error());

#ifdef _WIN32
    std::vector<std::string> arguments = quillet::win32::processArguments();
#else
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
#endif

    quillet::KeychainSecureStore secureStore;
    quillet::DesktopUrlOpener urlOpener;
    quillet::HostWindow window;
    if (!window.winId()) return fail(QStringLiteral("the window could not be made"));
#ifdef _WIN32
    const quillet::TitleBarThemeFilter titleBar(window);
#endif
    if (qEnvironmentVariableIsSet(quillet::kQuitAfterFirstFrameVariable))
        new quillet::FirstFrameProbe(&window);
    const quillet::AppLaunch launch{&window, std::move(arguments), &secureStore, &urlOpener,
                                    [&window] { window.show(); }};
    if (entry(launch) != 0) return fail(QStringLiteral("the application could not start"));
    return QApplication::exec();
}
