/*
 * Converts ink drawings to and from JSON objects in two forms: drawn strokes under "strokes", and
 * typed outlines marked by a "kind" member. drawingToJson picks the writer from the drawing's
 * kind, and drawingFromJson picks the reader from "kind" after checking the shared "aspect". On
 * the way out, coordinates pass through coordinateToJson, and on the way back through
 * pointsFromJson, with the same scale for each form. Readers check types and counts before
 * decoding, and the first bad part refuses the whole drawing.
 */
#include "signatures/ink_json.h"

#include <QJsonArray>
#include <cmath>

namespace quillet {

namespace {

const QString kAspectKey = QStringLiteral("aspect");
const QString kStrokesKey = QStringLiteral("strokes");
const QString kKindKey = QStringLiteral("kind");
const QString kFaceKey = QStringLiteral("face");
const QString kNameKey = QStringLiteral("name");
const QString kOutlinesKey = QStringLiteral("outlines");

// Integers this small are exact in a double and are written as integers;
// anything larger (only from odd stored data) stays a double.
constexpr double kLargestExactInteger = 9'007'199'254'740'992.0;  // 2^53

// The value is scaled and then rounded with std::round, so a scaled 2.5 becomes 3 and -2.5 becomes
// -3. For example, x = 0.375 is written as 375 at the stroke scale and 3750 at the outline scale.
// Below 2^53 the result is written as a qint64, so the JSON text carries no fraction.
QJsonValue coordinateToJson(double value, double scale = kInkJsonScale) {
    const double scaled = std::round(value * scale);  // halves away from zero
    if (std::fabs(scaled) < kLargestExactInteger) return QJsonValue(static_cast<qint64>(scaled));
    return QJsonValue(scaled);
}

// Reads the flat array as x, y pairs and divides each value by the scale, failing at the first
// value that is not a number. It reads index i + 1 without a check, so the length must be even;
// both callers ensure this.
std::optional<InkStroke> pointsFromJson(const QJsonArray& numbers, double scale) {
    InkStroke stroke;
    stroke.reserve(static_cast<std::size_t>(numbers.size() / 2));
    for (qsizetype i = 0; i < numbers.size(); i += 2) {
        const QJsonValue x = numbers[i];
        const QJsonValue y = numbers[i + 1];
        if (!x.isDouble() || !y.isDouble()) return std::nullopt;
        stroke.push_back({x.toDouble() / scale, y.toDouble() / scale});
    }
    return stroke;
}

std::optional<InkStroke> strokeFromJson(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    const QJsonArray numbers = value.toArray();
    // An empty array passes and gives a stroke with no points. The length cap is checked before
    // any point is decoded.
    if (numbers.size() % 2 != 0 || numbers.size() > kMaxInkJsonStrokeNumbers) return std::nullopt;
    return pointsFromJson(numbers, kInkJsonScale);
}

QJsonArray outlinesToJson(const std::vector<InkOutline>& outlines) {
    QJsonArray array;
    for (const InkOutline& outline : outlines) {
        QJsonArray numbers;
        for (const InkPoint& point : outline) {
            numbers.append(coordinateToJson(point.x, kOutlineJsonScale));
            numbers.append(coordinateToJson(point.y, kOutlineJsonScale));
        }
        array.append(numbers);
    }
    return array;
}

// A start point and at least one segment of three points.
bool isOutlineLength(qsizetype numbers) {
    // A start point takes 2 numbers and each segment takes 6, so lengths 8 and 14 pass while 6 and
    // 10 do not.
    return numbers >= 8 && (numbers - 2) % 6 == 0;
}

std::optional<std::vector<InkOutline>> outlinesFromJson(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    std::vector<InkOutline> outlines;
    qsizetype total = 0;
    for (const QJsonValue& outlineValue : value.toArray()) {
        if (!outlineValue.isArray()) return std::nullopt;
        const QJsonArray numbers = outlineValue.toArray();
        // The running total is checked before this outline is decoded, so the array that pushes
        // the sum over the cap is refused without reading its points.
        total += numbers.size();
        if (!isOutlineLength(numbers.size()) || total > kMaxInkJsonOutlineNumbers) return std::nullopt;
        std::optional<InkStroke> points = pointsFromJson(numbers, kOutlineJsonScale);
        if (!points) return std::nullopt;
        outlines.push_back(std::move(*points));
    }
    // An empty "outlines" array makes the typed drawing unreadable.
    if (outlines.empty()) return std::nullopt;
    return outlines;
}

std::optional<std::string> nameFromJson(const QJsonValue& value) {
    // The length counts QString units, and an empty string is accepted.
    if (!value.isString() || value.toString().size() > kMaxInkJsonNameLength) return std::nullopt;
    return value.toString().toStdString();
}

QJsonObject typedDrawingToJson(const InkDrawing& drawing) {
    return QJsonObject{{kKindKey, QLatin1String(kTypedKindName)},
                       {kAspectKey, drawing.aspect},
                       {kFaceKey, QString::fromStdString(drawing.face)},
                       {kNameKey, QString::fromStdString(drawing.name)},
                       {kOutlinesKey, outlinesToJson(drawing.outlines)}};
}

std::optional<InkDrawing> typedDrawingFromJson(const QJsonObject& object, double aspect) {
    std::optional<std::vector<InkOutline>> outlines = outlinesFromJson(object.value(kOutlinesKey));
    std::optional<std::string> face = nameFromJson(object.value(kFaceKey));
    std::optional<std::string> name = nameFromJson(object.value(kNameKey));
    // All three members are parsed before this check, and a failure in any one of them refuses the
    // drawing. The strokes of a typed drawing stay empty.
    if (!outlines || !face || !name) return std::nullopt;
    InkDrawing drawing;
    drawing.kind = InkKind::typed;
    drawing.aspect = aspect;
    drawing.outlines = std::move(*outlines);
    drawing.face = std::move(*face);
    drawing.name = std::move(*name);
    return drawing;
}

}  // namespace

QJsonObject drawingToJson(const InkDrawing& drawing) {
    // A drawn drawing gets no "kind" member, and drawingFromJson reads that absence as drawn.
    if (drawing.kind == InkKind::typed) return typedDrawingToJson(drawing);
    QJsonArray strokes;
    for (const InkStroke& stroke : drawing.strokes) {
        QJsonArray numbers;
        for (const InkPoint& point : stroke) {
            numbers.append(coordinateToJson(point.x));
            numbers.append(coordinateToJson(point.y));
        }
        strokes.append(numbers);
    }
    return QJsonObject{{kAspectKey, drawing.aspect}, {kStrokesKey, strokes}};
}

std::optional<InkDrawing> drawingFromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue aspect = object.value(kAspectKey);
    if (!aspect.isDouble() || !std::isfinite(aspect.toDouble()) || aspect.toDouble() <= 0)
        return std::nullopt;
    const QJsonValue kind = object.value(kKindKey);
    // The aspect is checked first because both forms need it. Any "kind" that is present but is
    // not the string "typed", including null, is refused on the next line.
    if (kind == QJsonValue(QLatin1String(kTypedKindName)))
        return typedDrawingFromJson(object, aspect.toDouble());
    if (!kind.isUndefined()) return std::nullopt;

    const QJsonValue strokes = object.value(kStrokesKey);
    if (!strokes.isArray()) return std::nullopt;
    InkDrawing drawing;
    drawing.aspect = aspect.toDouble();
    for (const QJsonValue& strokeValue : strokes.toArray()) {
        std::optional<InkStroke> stroke = strokeFromJson(strokeValue);
        if (!stroke) return std::nullopt;
        drawing.strokes.push_back(std::move(*stroke));
    }
    // One bad stroke refuses the drawing, and so does an empty "strokes" array. A stroke with no
    // points is still kept.
    if (drawing.strokes.empty()) return std::nullopt;
    return drawing;
}

}  // namespace quillet
