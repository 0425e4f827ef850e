// Names typed in the handwriting faces the build fetches into its data folder.
#include "signatures/typed_signature.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <cmath>
#include <fstream>
#include <iterator>

#include "errors/user_message_error.h"
#include "signatures/ink_json.h"

namespace quillet {
namespace {

std::optional<std::vector<std::uint8_t>> readDataFile(const std::string& relativePath) {
    std::ifstream in(std::string(QUILLET_DATA_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<HandwritingFace>& faces() {
    static const std::vector<HandwritingFace> loaded = loadHandwritingFaces(readDataFile);
    return loaded;
}

std::string failure(const HandwritingFace& face, std::u16string_view name) {
    try {
        typedSignature(face, name);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(typed)";
}

TEST(HandwritingFacesTest, EveryFaceIsDeliveredAndReadable) {
    ASSERT_EQ(faces().size(), kHandwritingFaces.size())
        << "scripts/fetch_handwriting_faces.sh puts them in the build";
    for (std::size_t i = 0; i < faces().size(); ++i) EXPECT_EQ(faces()[i].name, kHandwritingFaces[i].name);
}

// A face whose file is missing, is not a font, or is a font whose letters'
// outlines are cut off, is left out; the others are offered in their order.
TEST(HandwritingFacesTest, LeavesOutMissingAndDamagedFaces) {
    const auto reader = [](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
        if (path.find("DancingScript") != std::string::npos) return std::nullopt;
        if (path.find("GreatVibes") != std::string::npos) return std::vector<std::uint8_t>(4096, 0x41);
        std::optional<std::vector<std::uint8_t>> bytes = readDataFile(path);
        if (bytes && path.find("Allura") != std::string::npos) bytes->resize(bytes->size() / 2);
        return bytes;
    };
    std::vector<std::string> names;
    for (const HandwritingFace& face : loadHandwritingFaces(reader)) names.push_back(face.name);
    EXPECT_EQ(names, (std::vector<std::string>{"sacramento", "marck-script"}));
    EXPECT_FALSE(loadHandwritingFace(reader, "allura"));
    EXPECT_TRUE(loadHandwritingFace(reader, "sacramento"));
    EXPECT_FALSE(loadHandwritingFace(readDataFile, "comic-sans"));
}

bool onGrid(double value) {
    return std::fabs(value * kOutlineJsonScale - std::round(value * kOutlineJsonScale)) < 1e-6;
}

// Every face sets a Latin name; the two faces with Cyrillic set a Russian
// one. The drawing fills its box up to a margin, keeps its points on the
// stored grid and comes back from its JSON form unchanged.
TEST(TypedSignatureTest, EachFaceSetsTheNamesItsLettersCover) {
    const std::u16string latin = u"Zoë Łukasz-Brandt";
    const std::u16string cyrillic = u"Анна Ёлкина";
    for (const HandwritingFace& face : faces()) {
        const bool hasCyrillic = face.name == "great-vibes" || face.name == "marck-script";
        for (const std::u16string& name : {latin, cyrillic}) {
            SCOPED_TRACE(face.name + (name == latin ? " latin" : " cyrillic"));
            if (name == cyrillic && !hasCyrillic) {
                EXPECT_EQ(failure(face, name), face.label + " cannot write these characters: А н а Ё л");
                continue;
            }
            const InkDrawing drawing = typedSignature(face, name);
            EXPECT_EQ(drawing.kind, InkKind::typed);
            EXPECT_EQ(drawing.face, face.name);
            EXPECT_GT(drawing.aspect, 3);
            EXPECT_GT(drawing.outlines.size(), name.size());
            double left = 1, right = 0, top = 1, bottom = 0;
            for (const InkOutline& outline : drawing.outlines) {
                EXPECT_EQ(outline.size() % 3, 1u);
                for (const InkPoint& p : outline) {
                    left = std::min(left, p.x), right = std::max(right, p.x);
                    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
                    EXPECT_TRUE(onGrid(p.x) && onGrid(p.y)) << p.x << " " << p.y;
                }
            }
            EXPECT_GT(left, 0);
            EXPECT_LT(left, 0.05);
            EXPECT_LT(right, 1);
            EXPECT_GT(right, 0.95);
            EXPECT_GT(top, 0);
            EXPECT_LT(bottom, 1);
            const QByteArray json = QJsonDocument(drawingToJson(drawing)).toJson(QJsonDocument::Compact);
            EXPECT_EQ(drawingFromJson(QJsonDocument::fromJson(json).object()), drawing);
        }
    }
}

TEST(TypedSignatureTest, RefusesNamesThatCannotBeASignature) {
    const HandwritingFace& face = faces().at(0);
    const std::u16string longest(kMaxTypedNameCharacters, u'm');
    const struct {
        const char* what;
        std::u16string name;
        std::string message;
    } cases[] = {
        {"empty", u"", kEmptyNameMessage},
        {"only spaces and line breaks", u" \t\n\u00A0 ", kEmptyNameMessage},
        {"only control characters", u"\x01\x7F", kEmptyNameMessage},
        {"300 characters", std::u16string(300, u'a'), kLongNameMessage},
        {"one past the longest", longest + u"m", kLongNameMessage},
        {"Arabic", u"ليلى", "Dancing Script cannot write these characters: ل ي ى"},
        {"Chinese", u"王小明", "Dancing Script cannot write these characters: 王 小 明"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure(face, c.name), c.message) << c.what;
    EXPECT_EQ(failure(face, longest), "(typed)");
    // Spaces at the ends and inside runs do not count toward the length.
    EXPECT_EQ(failure(face, u"  " + longest.substr(1) + u"\n\n"), "(typed)");
}

TEST(TypedSignatureTest, TidiesSpacesAndDropsControlCharacters) {
    const struct {
        std::u16string typed;
        std::u16string tidy;
    } cases[] = {
        {u"  Jane   Q.\tPublic \n", u"Jane Q. Public"},
        {u"Ann\u00A0\u3000Lee", u"Ann Lee"},
        {u"A\x01\x1B[0mB", u"A[0mB"},
        {u"\U0001F58A pen", u"\U0001F58A pen"},
    };
    for (const auto& c : cases) EXPECT_EQ(tidyTypedName(c.typed), c.tidy);
}

// The same name in the same face gives the same drawing, to the bit: a
// stored signature placed again writes the same content.
TEST(TypedSignatureTest, IsTheSameDrawingEachTime) {
    for (const HandwritingFace& face : faces())
        EXPECT_EQ(typedSignature(face, u"Jane Public"), typedSignature(face, u"Jane Public")) << face.name;
}

}  // namespace
}  // namespace quillet
