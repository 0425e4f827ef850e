// Reads arbitrary bytes as the stored drawings file and as one drawing's JSON
// form. Whatever is read must obey the drawing rules and must be written back
// into a record that reads again the same way. A crash, a sanitizer report, a
// hang or an abort here is a finding.
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "signatures/ink_json.h"
#include "signatures/stored_drawings.h"

namespace {

using namespace quillet;

void check(bool condition) {
    if (!condition) std::abort();
}

// A typed drawing keeps its outlines within their limits and no strokes; a
// drawn one the reverse.
void checkTyped(const InkDrawing& drawing) {
    check(drawing.strokes.empty() && !drawing.outlines.empty());
    std::size_t numbers = 0;
    for (const InkOutline& outline : drawing.outlines) {
        check(outline.size() >= 4 && outline.size() % 3 == 1);
        numbers += 2 * outline.size();
    }
    check(numbers <= static_cast<std::size_t>(kMaxInkJsonOutlineNumbers));
    check(QString::fromStdString(drawing.face).size() <= kMaxInkJsonNameLength);
    check(QString::fromStdString(drawing.name).size() <= kMaxInkJsonNameLength);
}

void checkDrawing(const InkDrawing& drawing) {
    check(std::isfinite(drawing.aspect) && drawing.aspect > 0);
    if (drawing.kind == InkKind::typed) return checkTyped(drawing);
    check(!drawing.strokes.empty() && drawing.outlines.empty());
    for (const InkStroke& stroke : drawing.strokes)
        check(stroke.size() * 2 <= static_cast<std::size_t>(kMaxInkJsonStrokeNumbers));
}

void checkSameShape(const SharedInkDrawing& a, const SharedInkDrawing& b) {
    check((a == nullptr) == (b == nullptr));
    if (!a) return;
    check(a->kind == b->kind && a->face == b->face && a->name == b->name);
    check(a->strokes.size() == b->strokes.size());
    for (std::size_t i = 0; i < a->strokes.size(); ++i) check(a->strokes[i].size() == b->strokes[i].size());
    check(a->outlines.size() == b->outlines.size());
    for (std::size_t i = 0; i < a->outlines.size(); ++i)
        check(a->outlines[i].size() == b->outlines[i].size());
}

void checkRecord(const StoredDrawings& record) {
    if (record.signature) checkDrawing(*record.signature);
    if (record.initials) checkDrawing(*record.initials);
    const std::optional<StoredDrawings> again = decodeStoredDrawings(encodeStoredDrawings(record));
    check(again.has_value());
    checkSameShape(record.signature, again->signature);
    checkSameShape(record.initials, again->initials);
    check(again->dateStyle == record.dateStyle.value_or(QString::fromLatin1(kDefaultDateStyle)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<StoredDrawings> record = decodeStoredDrawings(bytes)) checkRecord(*record);

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (const std::optional<InkDrawing> drawing = drawingFromJson(document.object())) {
        checkDrawing(*drawing);
        checkDrawing(drawingFromJson(drawingToJson(*drawing)).value());
    }
    return 0;
}
