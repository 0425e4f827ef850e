#include "signatures/ink_json.h"

#include <QJsonArray>
#include <cmath>

namespace quillet {

namespace {

const QString kAspectKey = QStringLiteral("aspect");
const QString kStrokesKey = QStringLiteral("strokes");

// Integers this small are exact in a double and are written as integers;
// anything larger (only from odd stored data) stays a double.
constexpr double kLargestExactInteger = 9'007'199'254'740'992.0;  // 2^53

QJsonValue coordinateToJson(double value) {
    const double scaled = std::round(value * kInkJsonScale);  // halves away from zero
    if (std::fabs(scaled) < kLargestExactInteger) return QJsonValue(static_cast<qint64>(scaled));
    return QJsonValue(scaled);
}

std::optional<InkStroke> strokeFromJson(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    const QJsonArray numbers = value.toArray();
    if (numbers.size() % 2 != 0 || numbers.size() > kMaxInkJsonStrokeNumbers) return std::nullopt;
    InkStroke stroke;
    stroke.reserve(static_cast<std::size_t>(numbers.size() / 2));
    for (qsizetype i = 0; i < numbers.size(); i += 2) {
        const QJsonValue x = numbers[i];
        const QJsonValue y = numbers[i + 1];
        if (!x.isDouble() || !y.isDouble()) return std::nullopt;
        stroke.push_back({x.toDouble() / kInkJsonScale, y.toDouble() / kInkJsonScale});
    }
    return stroke;
}

}  // namespace

QJsonObject drawingToJson(const InkDrawing& drawing) {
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
    const QJsonValue strokes = object.value(kStrokesKey);
    if (!aspect.isDouble() || !strokes.isArray()) return std::nullopt;

    InkDrawing drawing;
    drawing.aspect = aspect.toDouble();
    if (!std::isfinite(drawing.aspect) || drawing.aspect <= 0) return std::nullopt;
    for (const QJsonValue& strokeValue : strokes.toArray()) {
        std::optional<InkStroke> stroke = strokeFromJson(strokeValue);
        if (!stroke) return std::nullopt;
        drawing.strokes.push_back(std::move(*stroke));
    }
    if (drawing.strokes.empty()) return std::nullopt;
    return drawing;
}

}  // namespace quillet
