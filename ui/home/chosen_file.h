#pragma once

#include <QString>
#include <optional>
#include <string>

#include "session/open_with_engine.h"

namespace quillet {

// A file larger than the open flow takes is refused before it is read.
constexpr qint64 kChosenFileLimit = static_cast<qint64>(kDocumentSizeLimit);

inline constexpr char kFolderChosenMessage[] = "Choose a PDF file, not a folder.";
inline constexpr char kUnreadableFileMessage[] =
    "This file could not be read. It may have been moved, deleted or locked.";

// What became of reading a chosen file: its bytes, or the English sentence
// that says why not. A file that grew past the limit after it was chosen is
// read only to one byte beyond it, so the open refuses it by its size.
struct ChosenFile {
    std::optional<std::string> bytes;
    QString problem;
    bool tooLarge = false;
};

// Whether the file is known to be over the limit, without reading it.
bool isOverChosenFileLimit(const QString& path);

// Reads the file (any thread).
ChosenFile readChosenFile(const QString& path);

// "The file is larger than 50 MB."
QString chosenFileTooLargeMessage();

}  // namespace quillet
