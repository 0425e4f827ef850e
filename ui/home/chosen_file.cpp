/*
 * Turns a chosen path into either its bytes or an English sentence saying why not. It checks in
 * order: a folder, a size already known to be over the limit, a failure to open, and a failed
 * read. It reads at most one byte past the limit.
 */
#include "ui/home/chosen_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace quillet {

bool isOverChosenFileLimit(const QString& path) {
    const QFileInfo info(path);
    // A missing path is not a file, so this returns false and the failure shows up later, when the
    // file is opened.
    return info.isFile() && info.size() > kChosenFileLimit;
}

ChosenFile readChosenFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return {std::nullopt, QString(kFolderChosenMessage)};
    if (isOverChosenFileLimit(path)) return {std::nullopt, chosenFileTooLargeMessage(), true};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {std::nullopt, QString(kUnreadableFileMessage)};
    // Read straight into the string, one byte beyond what the file had, so a
    // file that grew is seen to be longer.
    const qint64 wanted = std::min(file.size(), kChosenFileLimit) + 1;
    std::string bytes(static_cast<size_t>(wanted), '\0');
    qint64 total = 0;
    // A read may return fewer bytes than asked. For a 10-byte file, wanted is 11: the first read
    // gets 10, the next returns 0 and the loop ends.
    while (total < wanted) {
        const qint64 read = file.read(bytes.data() + total, wanted - total);
        if (read < 0) return {std::nullopt, QString(kUnreadableFileMessage)};
        if (read == 0) break;
        total += read;
    }
    // Trims the string to what was actually read.
    bytes.resize(static_cast<size_t>(total));
    return {std::move(bytes), {}};
}

QString chosenFileTooLargeMessage() {
    return QStringLiteral("The file is larger than %1 MB.").arg(kDocumentSizeLimit / kBytesPerMegabyte);
}

}  // namespace quillet
