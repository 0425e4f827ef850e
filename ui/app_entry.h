#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace quillet {

class SecureStore;
class UrlOpener;

// What the host hands the application code when it starts it: the window to
// fill, the command-line arguments without the program path (UTF-8), the two
// platform services, and what to call once the first screen is ready to be
// shown. The host keeps every one of them alive until the window is gone.
struct AppLaunch {
    QWidget* window = nullptr;
    std::vector<std::string> arguments;
    SecureStore* secureStore = nullptr;
    UrlOpener* urlOpener = nullptr;
    std::function<void()> revealWindow;
};

// The one entry point of the application library, looked up by this name.
inline constexpr char kAppEntryPointName[] = "quilletAppMain";
// Starts the application inside launch.window and returns at once; 0 when
// it started, anything else when it could not.
using AppEntryPoint = int (*)(const AppLaunch& launch);

}  // namespace quillet
