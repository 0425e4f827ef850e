#pragma once

#include <cstdint>
#include <string_view>

namespace quillet {

// Font size (0: automatic) and colour 0xRRGGBB of a field's DA text.
struct DefaultAppearance {
    double fontSize = 0;
    uint32_t colour = 0x000000;
};

DefaultAppearance parseDefaultAppearance(std::string_view da);

}  // namespace quillet
