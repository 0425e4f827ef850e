#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace quillet {

// The platform's file dialogs, behind a face that tests fill in.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // One existing PDF to open; nothing when cancelled.
    virtual std::optional<QString> choosePdfToOpen(QWidget* parent) = 0;
    // Where to write the signed copy, the proposed name filled in; nothing
    // when cancelled.
    virtual std::optional<QString> chooseSavePath(QWidget* parent, const QString& proposedName) = 0;
    // One existing PNG, JPEG or WebP picture of a signature; nothing when
    // cancelled.
    virtual std::optional<QString> choosePicture(QWidget* parent) = 0;
};

// QFileDialog, starting in the user's documents folder.
class PlatformFileDialogs : public FileDialogs {
public:
    std::optional<QString> choosePdfToOpen(QWidget* parent) override;
    std::optional<QString> chooseSavePath(QWidget* parent, const QString& proposedName) override;
    std::optional<QString> choosePicture(QWidget* parent) override;
};

}  // namespace quillet
