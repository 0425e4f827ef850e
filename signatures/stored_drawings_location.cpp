#include "signatures/stored_drawings_location.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <stdexcept>

namespace quillet {

namespace {

bool isNameStart(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}
bool isNamePart(QChar c) {
    return isNameStart(c) || c == u'.' || c == u'_' || c == u'-';
}

}  // namespace

void checkStoreName(const QString& name) {
    const bool valid = !name.isEmpty() && name.size() <= kMaxStoreNameLength && isNameStart(name.front()) &&
                       std::all_of(name.begin(), name.end(), isNamePart) &&
                       !name.contains(QLatin1String(".."));
    if (!valid) throw std::invalid_argument("not a valid store name: " + name.toStdString());
}

StoredDrawingsLocation StoredDrawingsLocation::forCurrentUser() {
    return StoredDrawingsLocation(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

StoredDrawingsLocation::StoredDrawingsLocation(const QString& baseFolder, const QString& appFolderName,
                                               const QString& recordKey) {
    checkStoreName(appFolderName);
    checkStoreName(recordKey);
    // Without a base folder a relative path would land in the working folder.
    if (baseFolder.isEmpty()) return;
    folder_ = QDir(baseFolder).filePath(appFolderName);
    fileName_ = recordKey + QLatin1String(kStoredFileExtension);
}

// mkpath is cheap when the folder is there, and makes it again should it
// have been removed while the application ran.
QString StoredDrawingsLocation::filePath() const {
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) return {};
    return QDir::toNativeSeparators(QDir(folder_).filePath(fileName_));
}

QString StoredDrawingsLocation::tempPath() const {
    const QString path = filePath();
    if (path.isEmpty()) return {};
    return path + QLatin1String(kTempFileSuffix);
}

}  // namespace quillet
