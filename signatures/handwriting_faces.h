#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/truetype_font.h"

namespace quillet {

// A handwriting face a typed signature can be set in. Each is an SIL Open
// Font License face delivered in the data folder with its licence.
struct HandwritingFaceFile {
    const char* name;   // lower case with dashes, as the command line takes it
    const char* label;  // as the dialog shows it
    const char* file;   // within kHandwritingFaceFolder
};

inline constexpr char kHandwritingFaceFolder[] = "packages/morvane_core/fonts/handwriting/";

inline constexpr std::array<HandwritingFaceFile, 5> kHandwritingFaces = {{
    {"dancing-script", "Dancing Script", "DancingScript-Regular.ttf"},
    {"great-vibes", "Great Vibes", "GreatVibes-Regular.ttf"},
    {"allura", "Allura", "Allura-Regular.ttf"},
    {"sacramento", "Sacramento", "Sacramento-Regular.ttf"},
    {"marck-script", "Marck Script", "MarckScript-Regular.ttf"},
}};

struct HandwritingFace {
    std::string name;
    std::string label;
    std::shared_ptr<const TrueTypeFont> font;
};

// Reads a file of the data folder by its relative path; nothing when it is
// missing or unreadable.
using AssetReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& relativePath)>;

// The face of that name from kHandwritingFaces, or nothing when there is no
// such face or its file is missing or damaged (it does not parse, or the
// outlines of its letters cannot be read).
std::optional<HandwritingFace> loadHandwritingFace(const AssetReader& read, std::string_view name);

// The faces that could be read, in the order of kHandwritingFaces. A face
// whose file is missing or damaged (it does not parse, or the outlines of
// its letters cannot be read) is left out; the others are still offered.
std::vector<HandwritingFace> loadHandwritingFaces(const AssetReader& read);

// The face with that name among the loaded ones, or nothing.
const HandwritingFace* findHandwritingFace(const std::vector<HandwritingFace>& faces, std::string_view name);

}  // namespace quillet
