/*
 * Writes the remembered signature, initials and date style as one compact JSON object, and reads
 * them back member by member. The writer builds the text by hand around drawingToJson so that the
 * member order stays fixed. The reader parses the bytes with Qt and keeps whichever members are
 * valid.
 */
#include "signatures/stored_drawings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <memory>

#include "signatures/ink_json.h"

namespace quillet {

namespace {

constexpr char kSignatureKey[] = "signature";
constexpr char kInitialsKey[] = "initials";
constexpr char kDateStyleKey[] = "dateStyle";

QByteArray compact(const QJsonDocument& document) {
    return document.toJson(QJsonDocument::Compact);
}

QByteArray drawingText(const SharedInkDrawing& drawing) {
    if (!drawing) return "null";
    // Each drawing is serialised on its own by Qt and then spliced into the hand-built text.
    return compact(QJsonDocument(drawingToJson(*drawing)));
}

// A JSON string literal, quoted and escaped.
QByteArray stringText(const QString& text) {
    // Qt escapes strings only inside a document, so the text is wrapped in a one-element array and
    // the brackets are cut off. For example, ["a\"b"] becomes "a\"b", keeping its quotes.
    const QByteArray array = compact(QJsonDocument(QJsonArray{text}));
    return array.mid(1, array.size() - 2);
}

SharedInkDrawing drawingMember(const QJsonObject& object, const char* key) {
    std::optional<InkDrawing> drawing = drawingFromJson(object.value(QLatin1String(key)));
    // An invalid drawing becomes nullptr instead of failing the whole record.
    if (!drawing) return nullptr;
    return std::make_shared<const InkDrawing>(std::move(*drawing));
}

std::optional<QString> dateStyleMember(const QJsonObject& object) {
    const QJsonValue value = object.value(QLatin1String(kDateStyleKey));
    if (!value.isString()) return std::nullopt;
    const QString name = value.toString();
    const bool known = std::any_of(kDateStyleNames.begin(), kDateStyleNames.end(),
                                   [&](const char* style) { return name == QLatin1String(style); });
    if (!known) return std::nullopt;
    return name;
}

}  // namespace

// Built by hand around the drawings, because QJsonObject would sort the
// members by name.
QByteArray encodeStoredDrawings(const StoredDrawings& record) {
    const QString dateStyle = record.dateStyle.value_or(QLatin1String(kDefaultDateStyle));
    const auto member = [](const char* key, const QByteArray& value) {
        return '"' + QByteArray(key) + "\":" + value;
    };
    // With both drawings missing, the output is
    // {"signature":null,"initials":null,"dateStyle":"long"}.
    return '{' + member(kSignatureKey, drawingText(record.signature)) + ',' +
           member(kInitialsKey, drawingText(record.initials)) + ',' +
           member(kDateStyleKey, stringText(dateStyle)) + '}';
}

std::optional<StoredDrawings> decodeStoredDrawings(const QByteArray& bytes) {
    // Qt's parser refuses malformed UTF-8 as well as malformed JSON.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A parse error or a top-level array gives nothing. Past this check a record is always
    // returned, though every one of its members may be missing.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    return StoredDrawings{drawingMember(object, kSignatureKey), drawingMember(object, kInitialsKey),
                          dateStyleMember(object)};
}

}  // namespace quillet
