#include "signatures/stored_drawings_file.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quillet {

namespace {

// QFile::flush only hands the bytes to the system; this asks the system to
// put them on the disk before the rename makes them the record.
bool syncToDisk(QFile& file) {
    if (!file.flush()) return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return fsync(file.handle()) == 0;
#endif
}

std::filesystem::path fileSystemPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool writeTempFile(const QString& tempPath, const QByteArray& text) {
    QFile file(tempPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = file.write(text) == text.size() && syncToDisk(file);
    file.close();
    return written;
}

// Unlike QFile::rename, replaces the record in one step.
bool replaceFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(fileSystemPath(from), fileSystemPath(to), error);
    return !error;
}

}  // namespace

std::optional<StoredDrawings> readStoredDrawings(const StoredDrawingsLocation& location) {
    const QString path = location.filePath();
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.exists() || file.size() > kMaxStoredFileBytes) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The file may have grown since its size was asked.
    const QByteArray bytes = file.read(kMaxStoredFileBytes + 1);
    if (bytes.size() > kMaxStoredFileBytes) return std::nullopt;
    return decodeStoredDrawings(bytes);
}

bool writeStoredDrawings(const StoredDrawingsLocation& location, const StoredDrawings& record) {
    // Bytes stand for characters: the text is ASCII with every known date style.
    const QByteArray text = encodeStoredDrawings(record);
    if (text.size() > kMaxStoredRecordChars) return false;
    const QString path = location.filePath();
    if (path.isEmpty()) return false;
    const QString tempPath = location.tempPath();
    if (writeTempFile(tempPath, text) && replaceFile(tempPath, path)) return true;
    QFile::remove(tempPath);
    return false;
}

bool removeStoredDrawings(const StoredDrawingsLocation& location) {
    const QString path = location.filePath();
    if (path.isEmpty()) return false;
    return !QFile::exists(path) || QFile::remove(path);
}

}  // namespace quillet
