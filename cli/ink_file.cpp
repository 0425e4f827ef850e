/*
 * Reads a drawing file, parses it as JSON and returns the drawing as shared and read-only. A file
 * that cannot be opened or is too big gets one message; content that is not a drawing gets
 * another.
 */
#include "cli/ink_file.h"

#include <QFile>
#include <QJsonDocument>

#include "errors/user_message_error.h"
#include "signatures/ink_json.h"

namespace quillet {

namespace {

// A drawing file is small; anything larger is not one.
constexpr qint64 kMaxDrawingFileSize = 8 * 1024 * 1024;

}  // namespace

SharedInkDrawing readInkDrawingFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDrawingFileSize)
        throw UserMessageError(ErrorKind::fileAccess, "The drawing file could not be read.");
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll());
    // Anything but a JSON object, including text that fails to parse, reaches drawingFromJson as
    // an empty value.
    auto drawing = drawingFromJson(json.isObject() ? QJsonValue(json.object()) : QJsonValue());
    if (!drawing) throw UserMessageError(ErrorKind::unsupported, "The drawing file does not hold a drawing.");
    return std::make_shared<const InkDrawing>(std::move(*drawing));
}

}  // namespace quillet
