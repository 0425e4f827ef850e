/*
 * Builds typed signatures for the sign command. The face is loaded through a reader over the
 * program's asset folders, and the name, converted to UTF-16, is then drawn in it. A face that
 * does not load is an internal error. Also writes the list of known faces for the help text.
 */
#include "cli/typed_item.h"

#include <fstream>
#include <iterator>

#include "cli/asset_paths.h"
#include "errors/user_message_error.h"
#include "signatures/handwriting_faces.h"
#include "signatures/typed_signature.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

// Faces are well under this; a larger file is not one of ours.
constexpr std::streamoff kMaxFaceFileBytes = 16 * 1024 * 1024;

AssetReader dataFolderReader(const char* argv0) {
    // The reader keeps argv0 as a pointer, which must outlive it; each call tries the folders in
    // order and returns the first file found.
    return [argv0](const std::string& relativePath) -> std::optional<std::vector<std::uint8_t>> {
        for (const std::filesystem::path& folder : assetFolders(argv0)) {
            std::ifstream in(folder / relativePath, std::ios::binary | std::ios::ate);
            // A missing, unreadable or oversized file is passed over for the next folder and not
            // reported.
            if (!in || in.tellg() > kMaxFaceFileBytes) continue;
            in.seekg(0);
            return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
        }
        return std::nullopt;
    };
}

}  // namespace

SharedInkDrawing typedDrawing(const std::string& face, const std::string& name, const char* argv0) {
    std::optional<HandwritingFace> loaded = loadHandwritingFace(dataFolderReader(argv0), face);
    if (!loaded)
        throw UserMessageError(ErrorKind::internal, "The handwriting face " + face +
                                                        " that comes with Quillet is missing or damaged.");
    return std::make_shared<const InkDrawing>(typedSignature(*loaded, utf8ToUtf16(name)));
}

void printHandwritingFaces(std::ostream& out) {
    out << "handwriting faces for --typed:";
    for (const HandwritingFaceFile& face : kHandwritingFaces) out << ' ' << face.name;
    out << '\n';
}

}  // namespace quillet
