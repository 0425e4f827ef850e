#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace quillet {

// Where the application's own files are delivered with it: the PublicSans
// font and the language files.
inline constexpr char kPublicSansAsset[] = "packages/morvane_core/fonts/PublicSans-Regular.ttf";

// No asset we read is anywhere near this; a larger file is treated as missing.
constexpr qint64 kMaxAssetBytes = 16 * 1024 * 1024;

// The application's asset store: files read by their path relative to one
// root folder. Tests point it at a temporary folder.
class AssetFolder {
public:
    explicit AssetFolder(QString root) : root_(std::move(root)) {}

    // The folder "data" beside the executable, as the build and the installer lay it out.
    static AssetFolder besideExecutable();

    // The file's bytes, or nothing when it is missing, unreadable or too large.
    std::optional<QByteArray> read(const QString& relativePath) const;

    const QString& root() const { return root_; }

private:
    QString root_;
};

inline constexpr char kFontMissingMessage[] = "The PublicSans font that comes with Quillet is missing.";

// The PublicSans font file from the assets; throws UserMessageError with
// kFontMissingMessage when it cannot be read.
std::vector<std::uint8_t> readPublicSans(const AssetFolder& assets);

}  // namespace quillet
