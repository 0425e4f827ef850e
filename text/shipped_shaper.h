#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "fonts/line_shaper.h"
#include "fonts/truetype_font.h"

namespace quillet {

// The shaper of a session: the primary font, then the fallback fonts that
// come with the program, found in the first of the data folders that holds
// them (else named in the first, so that a text needing one gets the font's
// sentence). Nothing is read until a text needs a fallback font.
std::shared_ptr<LineShaper> shippedShaper(std::shared_ptr<const TrueTypeFont> primary,
                                          const std::vector<std::filesystem::path>& dataFolders);

}  // namespace quillet
