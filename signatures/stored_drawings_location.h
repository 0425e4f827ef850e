#pragma once

#include <QString>

namespace quillet {

// The record lives in this folder of the per-user data folder, in a file
// named after the record key with ".json" appended: "signature.json.json".
inline constexpr char kAppFolderName[] = "quillet-app";
inline constexpr char kStoredDrawingsKey[] = "signature.json";
inline constexpr char kStoredFileExtension[] = ".json";
// A new record is written beside the old one under this suffix first.
inline constexpr char kTempFileSuffix[] = ".tmp";

// Folder and key names: a lower-case letter or digit, then up to this many
// more of those or '.', '_', '-'; never "..".
constexpr qsizetype kMaxStoreNameLength = 64;

// Raises std::invalid_argument when the name would not be a plain file name
// of ours.
void checkStoreName(const QString& name);

// Where the stored drawings are kept. The place is worked out once; the
// application folder (and any missing parents) is made when the path is
// first asked for, and the paths use the platform's separators.
class StoredDrawingsLocation {
public:
    // The application folder inside the platform's per-user data folder
    // (QStandardPaths::GenericDataLocation).
    static StoredDrawingsLocation forCurrentUser();

    // Any base folder, for tests. Raises std::invalid_argument for a bad
    // folder name or key.
    explicit StoredDrawingsLocation(const QString& baseFolder, const QString& appFolderName = kAppFolderName,
                                    const QString& recordKey = kStoredDrawingsKey);

    // Empty when there is no base folder or the folder cannot be made.
    QString filePath() const;
    QString tempPath() const;

private:
    QString folder_;
    QString fileName_;
};

}  // namespace quillet
