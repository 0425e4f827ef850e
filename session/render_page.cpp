/*
 * Turns the engine's BGRA drawing of a page into the RGBA buffer the page view uses, and words the
 * notice for a rough drawing. renderPage asks the document's engine to draw, then in a
 * continuation turns a missing image into a DocumentError and otherwise swaps the channels in
 * place.
 */
#include "session/render_page.h"

#include <string>
#include <utility>

#include "session/document_error.h"

namespace quillet {

namespace {

constexpr size_t kBytesPerPixel = 4;

}  // namespace

void swapRedAndBlue(std::vector<uint8_t>& pixels) {
    // Stops at the last whole pixel, so in a 10-byte buffer the first two pixels are swapped and
    // the last 2 bytes are left as they are.
    for (size_t offset = 0; offset + kBytesPerPixel <= pixels.size(); offset += kBytesPerPixel)
        std::swap(pixels[offset], pixels[offset + 2]);
}

std::string roughDrawingNotice(int pageIndex) {
    // pageIndex counts from 0 and the user counts from 1, so index 0 reads "Page 1".
    return "Page " + std::to_string(pageIndex + 1) +
           " is too complex to draw in full; a rougher picture was drawn.";
}

QFuture<RgbaBuffer> renderPage(const EngineDocument& document, int pageIndex, int pixelWidth, int pixelHeight,
                               std::stop_token stop) {
    auto drawing =
        document.engine().render(document.id(), pageIndex, pixelWidth, pixelHeight, std::move(stop));
    // What the continuation throws reaches the caller through the returned future.
    return drawing.then([pageIndex](std::optional<BgraPixels> pixels) {
        if (!pixels)
            throw DocumentError(ErrorKind::damaged,
                                "Page " + std::to_string(pageIndex + 1) + " could not be drawn.");
        // The engine drew into a buffer of our own: converted in place, no copy.
        swapRedAndBlue(pixels->bytes);
        return RgbaBuffer{pixels->width, pixels->height, std::move(pixels->bytes), pixels->rough};
    });
}

}  // namespace quillet
