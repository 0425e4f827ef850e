/*
 * Picks the data folder that holds the fallback font folder, makes a FontSet of the primary font
 * and the shipped fallbacks there, and returns it wrapped in a FontSetShaper.
 */
#include "text/shipped_shaper.h"

#include <system_error>

#include "text/font_set_shaper.h"
#include "text/shipped_fonts.h"

namespace quillet {

std::shared_ptr<LineShaper> shippedShaper(std::shared_ptr<const TrueTypeFont> primary,
                                          const std::vector<std::filesystem::path>& dataFolders) {
    // This is used when no candidate holds the folder. It is the first data folder, or an empty
    // path when none is given, so the fallback paths resolve against the working directory.
    std::filesystem::path folder = dataFolders.empty() ? std::filesystem::path() : dataFolders.front();
    for (const std::filesystem::path& candidate : dataFolders) {
        // With the error_code overload, a candidate that cannot be examined counts as no directory
        // instead of throwing.
        std::error_code error;
        if (std::filesystem::is_directory(candidate / kFallbackFontFolder, error)) {
            folder = candidate;
            break;
        }
    }
    auto fonts =
        std::make_shared<FontSet>(std::move(primary), shippedFallbackFonts(folder / kFallbackFontFolder));
    return std::make_shared<FontSetShaper>(std::move(fonts));
}

}  // namespace quillet
