#include "ui/home/chosen_file.h"

#include <QFile>
#include <QFileInfo>

namespace quillet {

namespace {
constexpr qint64 kBytesPerMegabyte = 1'048'576;
}  // namespace

bool isOverChosenFileLimit(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() > kChosenFileLimit;
}

ChosenFile readChosenFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return {std::nullopt, QString(kFolderChosenMessage)};
    if (isOverChosenFileLimit(path)) return {std::nullopt, chosenFileTooLargeMessage(), true};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {std::nullopt, QString(kUnreadableFileMessage)};
    const QByteArray bytes = file.read(kChosenFileLimit + 1);
    if (file.error() != QFileDevice::NoError) return {std::nullopt, QString(kUnreadableFileMessage)};
    return {std::string(bytes.constData(), static_cast<size_t>(bytes.size())), {}};
}

QString chosenFileTooLargeMessage() {
    return QStringLiteral("The file is larger than %1 MB.").arg(kChosenFileLimit / kBytesPerMegabyte);
}

}  // namespace quillet
