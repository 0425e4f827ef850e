/*
 * Implements the file dialogs with QFileDialog: each of the three choices opens in the user's
 * documents folder, or in the home folder when the platform reports no documents folder, and the
 * empty path a cancelled dialog returns becomes nothing.
 */
#include "ui/shell/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace quillet {

namespace {

constexpr char kPdfFilter[] = "PDF (*.pdf *.PDF)";
// The signed copy is a PDF: its filter comes first, so it is the one chosen.
constexpr char kSaveFilters[] = "PDF files (*.pdf);;All files (*)";
constexpr char kPictureFilter[] = "PNG, JPEG, WebP (*.png *.jpg *.jpeg *.webp *.PNG *.JPG *.JPEG *.WEBP)";

QString documentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

std::optional<QString> PlatformFileDialogs::choosePdfToOpen(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(parent, {}, documentsFolder(), kPdfFilter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> PlatformFileDialogs::chooseSavePath(QWidget* parent, const QString& proposedName) {
    // The proposed name is joined to the documents folder, so the dialog opens there with the name
    // already filled in; for example "contract-signed.pdf" becomes
    // <documents>/contract-signed.pdf.
    const QString path = QFileDialog::getSaveFileName(
        parent, {}, QDir(documentsFolder()).filePath(proposedName), kSaveFilters);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> PlatformFileDialogs::choosePicture(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(parent, {}, documentsFolder(), kPictureFilter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace quillet
