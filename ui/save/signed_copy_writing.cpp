/*
 * Writes through QSaveFile, so the bytes take the path only at commit; a short write cancels the
 * temporary file instead.
 */
#include "ui/save/signed_copy_writing.h"

#include <QSaveFile>

namespace quillet {

bool writeSignedCopy(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace quillet
