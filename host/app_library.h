#pragma once

#include <QLibrary>
#include <QString>

#include "platform/data_folders.h"
#include "ui/app_entry.h"

namespace quillet {

#ifdef _WIN32
inline constexpr char kAppLibraryName[] = "app.dll";
#else
inline constexpr char kAppLibraryName[] = "libapp.so";
#endif

// The application code, loaded for the life of the process (never unloaded:
// its widgets live until the window is gone).
class AppLibrary {
public:
    // The entry point, or nothing with the reason in error().
    AppEntryPoint load(const QString& executableFolder);
    const QString& error() const { return error_; }

private:
    QLibrary library_;
    QString error_;
};

}  // namespace quillet
