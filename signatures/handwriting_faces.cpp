/*
 * Loads the bundled handwriting fonts through a reader the caller supplies, keeping only those
 * that parse and give readable outlines for the probe letters. loadHandwritingFaces tries each
 * entry of kHandwritingFaces through loadHandwritingFace, so a bad file drops only its own face.
 * findHandwritingFace then looks faces up by name in the loaded list.
 */
#include "signatures/handwriting_faces.h"

#include "errors/user_message_error.h"
#include "fonts/glyph_contours.h"

namespace quillet {

namespace {

// Letters every face writes; a face whose outlines for them cannot be read
// is taken for damaged.
constexpr std::u32string_view kProbeLetters = U"Aa";

// Both parse failures and a probe letter with no glyph or an empty outline end in nullptr rather
// than an exception, so one bad file cannot stop the others from loading.
std::shared_ptr<const TrueTypeFont> readableFace(std::vector<std::uint8_t> bytes) {
    try {
        auto font = std::make_shared<const TrueTypeFont>(parseTrueType(std::move(bytes)));
        for (const char32_t letter : kProbeLetters) {
            const std::optional<std::uint16_t> glyph = font->glyphFor(letter);
            if (!glyph || glyphContours(*font, *glyph).empty()) return nullptr;
        }
        return font;
    } catch (const UserMessageError&) {
        return nullptr;
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

}  // namespace

std::optional<HandwritingFace> loadHandwritingFace(const AssetReader& read, std::string_view name) {
    for (const HandwritingFaceFile& file : kHandwritingFaces) {
        // Names are compared exactly; an unknown name runs off the end of the list and gives
        // nothing.
        if (file.name != name) continue;
        std::optional<std::vector<std::uint8_t>> bytes =
            read(std::string(kHandwritingFaceFolder) + file.file);
        if (!bytes) return std::nullopt;
        auto font = readableFace(std::move(*bytes));
        if (!font) return std::nullopt;
        return HandwritingFace{file.name, file.label, std::move(font)};
    }
    return std::nullopt;
}

std::vector<HandwritingFace> loadHandwritingFaces(const AssetReader& read) {
    std::vector<HandwritingFace> faces;
    for (const HandwritingFaceFile& file : kHandwritingFaces)
        if (std::optional<HandwritingFace> face = loadHandwritingFace(read, file.name))
            faces.push_back(std::move(*face));
    return faces;
}

// The pointer points into faces and stays valid only while that vector is not changed or
// destroyed.
const HandwritingFace* findHandwritingFace(const std::vector<HandwritingFace>& faces, std::string_view name) {
    for (const HandwritingFace& face : faces)
        if (face.name == name) return &face;
    return nullptr;
}

}  // namespace quillet
