#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pdf/read/page_tree.h"

namespace quillet {

// Names one open document inside an engine; 0 names none.
using DocumentId = uint64_t;

// What the engine reports about a document when it opens it.
struct DocumentFacts {
    int pageCount = 0;
    // In page order, width and height in points after the page's rotation.
    // Measured only when 1 ≤ pageCount ≤ the page limit of the open.
    std::vector<PageSize> pageSizes;
    // -1 for an unencrypted document.
    int securityRevision = -1;
    // The document's permission bits (meaningful when encrypted).
    uint32_t permissions = 0;
};

struct EngineOpenResult {
    DocumentId id = 0;  // 0 when the engine could not open the bytes
    DocumentFacts facts;
};

// Asked for a password each time the engine needs one; nothing means give up.
using PasswordSource = std::function<std::optional<std::string>()>;

// Longest side, in pixels, of a page drawing; the page view never asks for
// more, and the engine refuses it.
constexpr int kMaxRenderSide = 3000;
constexpr int kBytesPerDrawnPixel = 4;

// Pixels as the engine draws them: blue, green, red, alpha, rows from the top,
// 4 × width bytes per row.
struct BgraPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
    // Drawn at a lower resolution and enlarged: the page was too complex to
    // draw in full within the engine's limits.
    bool rough = false;
};

}  // namespace quillet
