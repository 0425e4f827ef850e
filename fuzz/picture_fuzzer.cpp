// Decodes arbitrary bytes as a signature photo and extracts the ink from
// what decodes; then extracts ink from the bytes taken as raw pixels, so the
// extraction sees far more pictures than the decoders let through. Pictures
// and cut-outs must keep their size limits. A crash, a sanitizer report, a
// hang or an abort here is a finding.
#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "errors/user_message_error.h"
#include "signatures/ink_extraction.h"
#include "signatures/picture_decoder.h"

namespace {

using namespace quillet;

// Raw pictures are kept small so each input runs fast.
constexpr int kMaxRawSide = 64;

void check(bool condition) {
    if (!condition) std::abort();
}

bool holdsItsPixels(const RgbaImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

void extract(const Picture& picture) {
    const std::optional<CutOut> cut = extractInk(picture);
    if (!cut) return;
    check(holdsItsPixels(*cut));
    check(cut->width <= kMaxCutOutSide && cut->height <= kMaxCutOutSide);
    check(cut->width <= picture.width && cut->height <= picture.height);
}

// Two bytes of size, then the pixels (which may fall short).
Picture rawPicture(const uint8_t* data, size_t size) {
    Picture picture;
    if (size < 2) return picture;
    picture.width = data[0] % kMaxRawSide + 1;
    picture.height = data[1] % kMaxRawSide + 1;
    picture.rgba.assign(data + 2, data + size);
    return picture;
}

// The decoders' warnings would drown the fuzzer's own output.
void quietQt() {
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)quiet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quietQt();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const Picture picture = decodePicture(bytes);
        check(holdsItsPixels(picture));
        check(picture.width <= kMaxPictureSide && picture.height <= kMaxPictureSide);
        extract(picture);
    } catch (const UserMessageError&) {
    }
    extract(rawPicture(data, size));
    return 0;
}
