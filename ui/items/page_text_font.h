#pragma once

#include <QFont>

namespace quillet {

// The family of the font that the saved copy embeds.
inline constexpr char kPageTextFamily[] = "Public Sans";

// PublicSans at a size in logical pixels, for a device of the given dots per
// inch; hinting and the system's text scaling play no part.
QFont pageTextFont(double pixels, int dpi, bool bold = false);

}  // namespace quillet
