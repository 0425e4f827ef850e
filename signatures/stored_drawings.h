#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "signatures/ink_drawing.h"

namespace quillet {

// The names of the date styles, as the record stores them.
inline constexpr std::array<const char*, 4> kDateStyleNames = {"long", "us", "day", "iso"};
inline constexpr char kDefaultDateStyle[] = "long";

// The record kept on the device: the remembered signature and initials (each
// may be missing) and the chosen date style.
struct StoredDrawings {
    SharedInkDrawing signature;
    SharedInkDrawing initials;
    // One of kDateStyleNames; when read, nothing unless the file named one.
    std::optional<QString> dateStyle;
};

// Compact JSON, members in the order "signature", "initials", "dateStyle";
// a missing drawing is null, a missing style is written as the default.
QByteArray encodeStoredDrawings(const StoredDrawings& record);

// Nothing unless the bytes are UTF-8 JSON text of one object. Each member
// is then taken on its own: an absent, null or invalid drawing is just
// missing, and so is a style that is not one of kDateStyleNames.
std::optional<StoredDrawings> decodeStoredDrawings(const QByteArray& bytes);

}  // namespace quillet
