/*
 * Finds the application library in the data folder beside the executable, loads it and resolves
 * its entry point, leaving the reason in error_ whenever it returns null.
 */
#include "host/app_library.h"

#include <QDir>
#include <QFileInfo>

namespace quillet {

AppEntryPoint AppLibrary::load(const QString& executableFolder) {
    const QString path =
        QDir(executableFolder).filePath(QStringLiteral("%1/%2").arg(kDataFolderName, kAppLibraryName));
    // Checked first so that a missing file gets its own message, not the loader's.
    if (!QFileInfo::exists(path)) {
        error_ = QStringLiteral("the application code is missing: %1").arg(path);
        return nullptr;
    }
    library_.setFileName(path);
    if (!library_.load()) {
        error_ = library_.errorString();
        return nullptr;
    }
    auto entry = reinterpret_cast<AppEntryPoint>(library_.resolve(kAppEntryPointName));
    if (!entry)
        error_ = QStringLiteral("%1 has no entry point %2").arg(library_.fileName(), kAppEntryPointName);
    return entry;
}

}  // namespace quillet
