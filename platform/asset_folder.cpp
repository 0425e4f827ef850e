/*
 * Reads the application's bundled files below one root folder, refusing any larger than
 * kMaxAssetBytes, and loads the PublicSans font from it.
 */
#include "platform/asset_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "errors/user_message_error.h"
#include "platform/data_folders.h"

namespace quillet {

AssetFolder AssetFolder::besideExecutable() {
    // applicationDirPath needs a QCoreApplication to exist already.
    return AssetFolder(QDir(QCoreApplication::applicationDirPath()).filePath(kDataFolderName));
}

std::optional<QByteArray> AssetFolder::read(const QString& relativePath) const {
    QFile file(QDir(root_).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.size() > kMaxAssetBytes) return std::nullopt;
    // Reading one byte past the limit catches a file that grew after the size check.
    QByteArray bytes = file.read(kMaxAssetBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxAssetBytes) return std::nullopt;
    return bytes;
}

std::vector<std::uint8_t> readPublicSans(const AssetFolder& assets) {
    std::optional<QByteArray> bytes = assets.read(kPublicSansAsset);
    // An empty font file is treated the same as a missing one.
    if (!bytes || bytes->isEmpty()) throw UserMessageError(ErrorKind::internal, kFontMissingMessage);
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

}  // namespace quillet
