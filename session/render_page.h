#pragma once

#include <QFuture>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "session/engine_document.h"

namespace quillet {

// Pixels in the order red, green, blue, alpha; rows from the top of the page
// down, 4 × width bytes per row, no padding.
struct RgbaBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
    // Drawn at a lower resolution and enlarged, because the page was too
    // complex to draw in full (see roughDrawingNotice).
    bool rough = false;
};

// Exchanges the first and third byte of every 4-byte pixel: BGRA becomes RGBA
// and back.
void swapRedAndBlue(std::vector<uint8_t>& pixels);

// The whole page drawn by the engine at pixelWidth × pixelHeight (each from 1
// to kMaxRenderSide) on opaque white, with annotations and form fields;
// marked rough when the engine could only draw it at a lower resolution.
// Fails with the DocumentError "Page " + (pageIndex + 1) + " could not be
// drawn." when the engine gives no image, which includes a drawing abandoned
// through stop because a newer one was asked for.
// What the user is told of a rough drawing of the page.
std::string roughDrawingNotice(int pageIndex);

QFuture<RgbaBuffer> renderPage(const EngineDocument& document, int pageIndex, int pixelWidth, int pixelHeight,
                               std::stop_token stop = {});

}  // namespace quillet
