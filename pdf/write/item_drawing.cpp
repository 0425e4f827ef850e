/*
 * Turns placed items (text, RGBA images, hand-drawn ink, typed signature outlines, and check or
 * cross marks) into content operators appended to a page's edit, and adds image objects to the
 * update. drawItem checks the record's page index, fetches that page's edit, and hands the record
 * to the drawer for its kind. Each drawer opens a frame through openFrame at the item's
 * bottom-left corner (y plus height, since item positions count downward) and closes it with Q, so
 * no graphics state carries over to the next item.
 */
#include "pdf/write/item_drawing.h"

#include <algorithm>
#include <cmath>

#include "errors/user_message_error.h"
#include "pdf/read/page_tree.h"
#include "pdf/write/compressed_stream.h"
#include "pdf/write/pdf_serializer.h"
#include "pdf/write/shaped_line_text.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

constexpr std::string_view kTextColour = "0.0667 0.0667 0.0667";  // 0x111111
constexpr std::string_view kInkColour = "0.0431 0.1647 0.4353";   // 0x0B2A6F
constexpr double kLineSpacing = 1.2;
constexpr double kSinglePointStroke = 0.01;

std::string num(double value) {
    return formatNumber(value);
}

// "q <page matrix> cm 1 0 0 -1 x y cm": a frame with its origin at (x, y) of
// the displayed page and y pointing up.
std::string openFrame(const PdfPage& page, double x, double y) {
    return "q " + pageMatrixText(page) + " cm 1 0 0 -1 " + num(x) + " " + num(y) + " cm ";
}

// Drops every carriage return, then splits on newlines, so there is always one more line than
// there are newlines. An empty text gives one empty line, and a trailing newline gives a final
// empty line.
std::vector<std::string> linesOf(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

void drawText(const TextDraw& text, const PdfPage& page, PageEdit& edit, EmbeddedFont& font) {
    // Text the font cannot write is refused before anything is appended. A font failure is
    // rethrown as it is; otherwise the message names the characters.
    if (const std::optional<Unwritable> refused = unwritable(font, utf8ToUtf16(text.text))) {
        if (refused->fontFailure) throw *refused->fontFailure;
        throw UserMessageError(ErrorKind::unsupported,
                               "These characters cannot be written into a PDF here: " + refused->characters);
    }
    edit.needsFont = true;
    // A page edit gets one font resource name, chosen the first time and reused by every text item
    // on that page.
    if (edit.fontName.empty()) edit.fontName = uniqueName(edit, "QkF");
    std::string& out = edit.content;
    out += openFrame(page, text.x, text.y) + "BT /" + edit.fontName + " " + num(text.fontSize) + " Tf " +
           std::string(kTextColour) + " rg ";
    const double ascent = font.font().scaledAscent(text.fontSize);
    size_t k = 0;
    for (const std::string& line : linesOf(text.text)) {
        // Line k's baseline sits the ascent plus k line heights below the frame's origin. For
        // example, with a 10-point font and an ascent of 8, the third line (k = 2) lands at -(8 +
        // 24) = -32.
        const double baseline = -(ascent + kLineSpacing * text.fontSize * static_cast<double>(k++));
        out += showLine(font, pageFontName(edit), utf8ToUtf16(line), text.fontSize, 0, baseline);
    }
    out += "ET Q\n";
}

std::shared_ptr<PdfRef> addImageXObject(const ImageDraw& image, PdfUpdate& update) {
    uint64_t expectedBytes = 0;
    // The RGBA buffer must hold exactly width × height × 4 bytes. The product is computed with an
    // overflow check, and a size that overflows counts as unsized.
    const bool sized = image.pixelWidth > 0 && image.pixelHeight > 0 && image.rgba &&
                       !__builtin_mul_overflow(static_cast<uint64_t>(image.pixelWidth),
                                               static_cast<uint64_t>(image.pixelHeight) * 4, &expectedBytes);
    if (!sized || image.rgba->size() != expectedBytes)
        throw UserMessageError(ErrorKind::internal, "The signature image is invalid.");
    const auto pixels = static_cast<size_t>(image.pixelWidth * image.pixelHeight);
    std::string colour, alpha;
    colour.reserve(pixels * 3);
    alpha.reserve(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        const auto* p = image.rgba->data() + i * 4;
        // The pixels are split into a packed RGB plane and a separate alpha plane, one byte per
        // sample each.
        colour.append({static_cast<char>(p[0]), static_cast<char>(p[1]), static_cast<char>(p[2])});
        alpha += static_cast<char>(p[3]);
    }
    auto entries = [&](const char* colourSpace) {
        return std::vector<PdfDict::Entry>{
            {"Type", std::make_shared<PdfName>("XObject")},
            {"Subtype", std::make_shared<PdfName>("Image")},
            {"Width", std::make_shared<PdfNumber>(image.pixelWidth)},
            {"Height", std::make_shared<PdfNumber>(image.pixelHeight)},
            {"BitsPerComponent", std::make_shared<PdfNumber>(int64_t{8})},
            {"ColorSpace", std::make_shared<PdfName>(colourSpace)},
        };
    };
    // The alpha plane becomes a DeviceGray image that the colour image names as its SMask. The
    // mask is added first because the colour image's dictionary refers to it.
    auto mask = update.addObject(compressedStream(alpha, entries("DeviceGray")));
    auto imageEntries = entries("DeviceRGB");
    imageEntries.emplace_back("SMask", mask);
    return update.addObject(compressedStream(colour, imageEntries));
}

void drawImage(const ImageDraw& image, const PdfPage& page, PageEdit& edit, PdfUpdate& update) {
    auto ref = addImageXObject(image, update);
    const std::string name = uniqueName(edit, "QkIm");
    edit.newXObjects.emplace_back(name, ref);
    // Scaling the image's unit square by width and height fills the item's box, with the image's
    // origin at the box's bottom-left.
    edit.content += openFrame(page, image.x, image.y + image.height) + num(image.width) + " 0 0 " +
                    num(image.height) + " 0 0 cm /" + name + " Do Q\n";
}

struct Point {
    double x, y;
};

std::string pointText(Point p) {
    return num(p.x) + " " + num(p.y);
}

void appendInkPath(std::string& out, const InkDraw& ink) {
    // Ink points are shares of the box, clamped to 0..1. y is flipped because the share counts
    // from the top while the frame's y points up. For example, (0.5, 0.25) in a 200 × 80 box maps
    // to (100, 60).
    auto mapped = [&](const InkPoint& point) {
        return Point{std::clamp(point.x, 0.0, 1.0) * ink.width,
                     (1 - std::clamp(point.y, 0.0, 1.0)) * ink.height};
    };
    for (const InkStroke& stroke : ink.strokes) {
        if (stroke.empty()) continue;
        std::vector<Point> p;
        p.reserve(stroke.size());
        for (const InkPoint& point : stroke) p.push_back(mapped(point));
        out += pointText(p[0]) + " m ";
        if (p.size() == 1) {
            // A lone point becomes a very short segment, so the round cap still draws a dot.
            out += pointText({p[0].x + kSinglePointStroke, p[0].y}) + " l ";
            continue;
        }
        Point q = p[0];
        // Smooths the stroke: each interior point is the control point of a quadratic curve
        // between neighbouring midpoints. That curve is written as a cubic whose two control
        // points lie two thirds of the way toward it. A two-point stroke skips this and is a
        // straight line.
        for (size_t k = 1; k + 1 < p.size(); ++k) {
            const Point mid{(p[k].x + p[k + 1].x) / 2, (p[k].y + p[k + 1].y) / 2};
            const Point c1{q.x + (p[k].x - q.x) * 2 / 3, q.y + (p[k].y - q.y) * 2 / 3};
            const Point c2{mid.x + (p[k].x - mid.x) * 2 / 3, mid.y + (p[k].y - mid.y) * 2 / 3};
            out += pointText(c1) + " " + pointText(c2) + " " + pointText(mid) + " c ";
            q = mid;
        }
        out += pointText(p.back()) + " l ";
    }
}

// A whole number of frame units; the outline's points sit on that grid.
std::string unitText(double share) {
    // For example, a share of 0.25 becomes 2500 of the 10000 units; shares outside 0..1 are
    // clamped first.
    return std::to_string(
        static_cast<std::int64_t>(std::lround(std::clamp(share, 0.0, 1.0) * kOutlineFrameUnits)));
}

void appendOutline(std::string& out, const InkOutline& outline) {
    const auto point = [&](const InkPoint& p) { return unitText(p.x) + " " + unitText(1 - p.y); };
    // The outline starts at its first point and then takes cubic segments three points at a time.
    // Leftover points that cannot fill a segment are not written, and h closes the subpath.
    out += point(outline[0]) + " m ";
    for (size_t k = 1; k + 2 < outline.size(); k += 3)
        out += point(outline[k]) + " " + point(outline[k + 1]) + " " + point(outline[k + 2]) + " c ";
    out += "h ";
}

// Filled by the non-zero rule, as the glyphs' outlines are meant to be.
void drawOutlines(const InkDraw& ink, const PdfPage& page, PageEdit& edit) {
    size_t points = 0;
    for (const InkOutline& outline : ink.outlines) points += outline.size();
    if (points > kMaxInkOutlinePoints)
        throw UserMessageError(ErrorKind::beyondLimits, "The signature has too many points.");
    // The first transform scales the unit square to the box; the second shrinks by 1/10000, so the
    // whole-number outline coordinates land back in that square.
    edit.content += openFrame(page, ink.x, ink.y + ink.height) + num(ink.width) + " 0 0 " + num(ink.height) +
                    " 0 0 cm " + num(1 / kOutlineFrameUnits) + " 0 0 " + num(1 / kOutlineFrameUnits) +
                    " 0 0 cm " + std::string(kInkColour) + " rg ";
    for (const InkOutline& outline : ink.outlines)
        if (!outline.empty()) appendOutline(edit.content, outline);
    // One fill covers the subpaths of every outline together.
    edit.content += "f Q\n";
}

void drawInk(const InkDraw& ink, const PdfPage& page, PageEdit& edit) {
    // When outlines are present they replace the strokes entirely, and each path kind has its own
    // point limit.
    if (!ink.outlines.empty()) return drawOutlines(ink, page, edit);
    size_t points = 0;
    for (const InkStroke& stroke : ink.strokes) points += stroke.size();
    if (points > kMaxInkPoints)
        throw UserMessageError(ErrorKind::beyondLimits, "The signature has too many points.");
    // Round caps and joins (1 J 1 j) keep stroke ends and corners smooth.
    edit.content += openFrame(page, ink.x, ink.y + ink.height) + std::string(kInkColour) + " RG " +
                    num(ink.lineWidth) + " w 1 J 1 j ";
    appendInkPath(edit.content, ink);
    edit.content += "S Q\n";
}

void drawMark(const MarkDraw& mark, const PdfPage& page, PageEdit& edit) {
    const double s = mark.size;
    std::string& out = edit.content;
    // The stroke width and every point scale with the mark's size. For example, a size of 10 gives
    // a 1.2-wide line and a check from (1.2, 5) through (4, 1.8) to (9, 8.5).
    out += openFrame(page, mark.x, mark.y + s) + std::string(kTextColour) + " RG " +
           std::string(kTextColour) + " rg " + num(0.12 * s) + " w 1 J 1 j ";
    auto at = [&](double fx, double fy, const char* op) {
        out += num(fx * s) + " " + num(fy * s) + " " + op + " ";
    };
    // Any mark that is not a check is drawn as a cross of two diagonals.
    if (mark.mark == MarkKind::check) {
        at(0.12, 0.5, "m");
        at(0.4, 0.18, "l");
        at(0.9, 0.85, "l");
    } else {
        at(0.15, 0.15, "m");
        at(0.85, 0.85, "l");
        at(0.15, 0.85, "m");
        at(0.85, 0.15, "l");
    }
    out += "S Q\n";
}

int64_t pageOf(const DrawRecord& record) {
    // Every alternative of DrawRecord has a page member, read here whichever alternative is held.
    return std::visit([](const auto& r) { return r.page; }, record);
}

}  // namespace

void drawItem(const DrawRecord& record, PdfUpdate& update, EmbeddedFont& font, PageEdits& edits) {
    const int64_t pageIndex = pageOf(record);
    const auto& list = pages(update.document());
    // A negative or too-large page index is refused before any edit is created for it.
    if (pageIndex < 0 || static_cast<uint64_t>(pageIndex) >= list.size())
        throw UserMessageError(ErrorKind::unsupported, "An item is placed on a page that does not exist.");
    const PdfPage& page = list[static_cast<size_t>(pageIndex)];
    PageEdit& edit = edits.pageEditFor(static_cast<size_t>(pageIndex));
    // The record holds exactly one alternative, so exactly one of these drawers runs.
    if (auto* text = std::get_if<TextDraw>(&record)) drawText(*text, page, edit, font);
    if (auto* image = std::get_if<ImageDraw>(&record)) drawImage(*image, page, edit, update);
    if (auto* ink = std::get_if<InkDraw>(&record)) drawInk(*ink, page, edit);
    if (auto* mark = std::get_if<MarkDraw>(&record)) drawMark(*mark, page, edit);
}

}  // namespace quillet
