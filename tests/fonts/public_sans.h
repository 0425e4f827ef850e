#pragma once

// The real PublicSans file that the application embeds, read once per test
// program.

#include "font_builder.h"
#include "fonts/truetype_font.h"

namespace quillet::test {

Bytes readPublicSans();
const TrueTypeFont& publicSans();

}  // namespace quillet::test
