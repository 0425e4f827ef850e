/*
 * Walks the page tree from the catalog's Pages into a flat list of pages. Each page carries
 * MediaBox, CropBox, Rotate and Resources inherited from its nearest ancestor that sets them. The
 * file also maps between PDF user space and displayed space. pages() runs PageTreeWalk once and
 * caches the result on the document. The walk is depth-first, goes only through references, visits
 * each object once, and throws when limits are passed or no page is found.
 */
#include "pdf/read/page_tree.h"

#include <algorithm>
#include <unordered_set>

#include "pdf/read/pdf_errors.h"

namespace quillet {

namespace {

constexpr PageBox kDefaultBox{0, 0, 612, 792};

struct InheritedAttributes {
    PdfObjectPtr mediaBox, cropBox, rotate, resources;

    void takeFrom(const PdfDict& node) {
        // Each node works on a copy of its parent's attributes, so a nearer node overrides its
        // ancestors without affecting its siblings.
        if (auto value = node.get("MediaBox")) mediaBox = value;
        if (auto value = node.get("CropBox")) cropBox = value;
        if (auto value = node.get("Rotate")) rotate = value;
        if (auto value = node.get("Resources")) resources = value;
    }
};

double coordinate(PdfDocument& document, const PdfObjectPtr& item) {
    auto value = document.resolve(item);
    // A missing or null coordinate reads as 0; any other non-number throws.
    if (!value || value->kind() == PdfKind::null) return 0;
    auto* number = as<PdfNumber>(value);
    if (!number) throw PdfStructureError("a page box holds a non-number");
    return number->value();
}

PageBox boxOf(PdfDocument& document, const PdfObjectPtr& value) {
    auto* array = as<PdfArray>(document.resolve(value));
    if (!array || array->items.size() != 4) return kDefaultBox;
    double c[4];
    for (size_t i = 0; i < 4; ++i) c[i] = coordinate(document, array->items[i]);
    // Corners are sorted so x0 ≤ x1 and y0 ≤ y1: [612 792 0 0] becomes {0, 0, 612, 792}.
    return {std::min(c[0], c[2]), std::min(c[1], c[3]), std::max(c[0], c[2]), std::max(c[1], c[3])};
}

PageBox effectiveBox(PdfDocument& document, const InheritedAttributes& inherited) {
    PageBox media = boxOf(document, inherited.mediaBox);
    // A null CropBox counts as missing.
    auto cropValue = document.resolve(inherited.cropBox);
    bool hasCrop = cropValue && cropValue->kind() != PdfKind::null;
    PageBox crop = hasCrop ? boxOf(document, inherited.cropBox) : media;
    PageBox clipped{std::max(media.x0, crop.x0), std::max(media.y0, crop.y0), std::min(media.x1, crop.x1),
                    std::min(media.y1, crop.y1)};
    // The crop is clipped to the media box, and an empty overlap falls back to media. Example:
    // media 0 0 612 792 with crop 700 0 800 100 gives x0 700 > x1 612, so media is used.
    return clipped.x0 < clipped.x1 && clipped.y0 < clipped.y1 ? clipped : media;
}

int normalisedRotation(PdfDocument& document, const PdfObjectPtr& value) {
    auto resolved = document.resolve(value);
    if (!resolved || resolved->kind() == PdfKind::null) return 0;
    auto* number = as<PdfNumber>(resolved);
    if (!number) throw PdfStructureError("Rotate is not a number");
    // Reduced to 0–359, then rounded down to a quarter turn: -90 gives 270, 100 gives 90, 450
    // gives 90.
    int64_t degrees = number->integerPart() % 360;
    if (degrees < 0) degrees += 360;
    return static_cast<int>(degrees - degrees % 90);
}

class PageTreeWalk {
public:
    explicit PageTreeWalk(PdfDocument& document) : document_(document) {}

    std::vector<PdfPage> run() {
        visit(catalog(document_)->get("Pages"), InheritedAttributes{}, 0);
        if (pages_.empty()) throw UserMessageError(ErrorKind::damaged, "This PDF has no pages.");
        return std::move(pages_);
    }

private:
    void visit(const PdfObjectPtr& node, const InheritedAttributes& inherited, int depth) {
        // Checked on entry to every node, before the node is read.
        if (depth > kMaxPageTreeDepth || pages_.size() > kMaxPagesListed)
            throw UserMessageError(ErrorKind::beyondLimits, "The PDF page tree is too deep or too large.");
        auto ref = asShared<PdfRef>(node);
        // Kids written directly rather than by reference are skipped. A node reached twice is
        // skipped silently, which ends cycles and shared kids.
        if (!ref || !visited_.insert(ref->number).second) return;
        auto dict = asShared<PdfDict>(document_.resolve(ref));
        if (!dict) return;
        InheritedAttributes attributes = inherited;
        attributes.takeFrom(*dict);
        auto type = document_.resolve(dict->get("Type"));
        if (type && type->kind() != PdfKind::null && !as<PdfName>(type))
            throw PdfStructureError("page tree node Type is not a name");
        auto kids = document_.resolve(dict->get("Kids"));
        // A node is a Pages node if its Type is Pages, or if it has no name Type and its Kids is
        // an array. A node typed Page is a page even if it has Kids.
        bool isPages = isName(type, "Pages") || (!as<PdfName>(type) && as<PdfArray>(kids));
        if (isPages) {
            if (auto* array = as<PdfArray>(kids)) {
                // Copy the items: resolving can never change them, but the walk
                // must not depend on that.
                const std::vector<PdfObjectPtr> items = array->items;
                for (const auto& kid : items) visit(kid, attributes, depth + 1);
            }
            return;
        }
        // Every other node becomes a page, including one with no Type and no Kids.
        pages_.push_back(makePage(ref, dict, attributes));
    }

    PdfPage makePage(const std::shared_ptr<PdfRef>& ref, const std::shared_ptr<PdfDict>& dict,
                     const InheritedAttributes& attributes) {
        PdfPage page;
        page.ref = ref;
        page.dict = dict;
        page.box = effectiveBox(document_, attributes);
        page.rotation = normalisedRotation(document_, attributes.rotate);
        page.resources = attributes.resources;
        return page;
    }

    PdfDocument& document_;
    std::vector<PdfPage> pages_;
    std::unordered_set<int64_t> visited_;
};

}  // namespace

std::shared_ptr<PdfDict> catalog(PdfDocument& document) {
    auto root = asShared<PdfDict>(document.resolve(document.trailer->get("Root")));
    // Throws when Root is missing, does not resolve to a dictionary, or is not one.
    if (!root) throw PdfStructureError("the trailer's Root is not a dictionary");
    return root;
}

const std::vector<PdfPage>& pages(PdfDocument& document) {
    // Cached on the first call that succeeds. A walk that throws leaves the cache empty, so the
    // next call walks again.
    if (!document.pageCache) document.pageCache = PageTreeWalk(document).run();
    return *document.pageCache;
}

DisplayMatrix displayMatrix(const PdfPage& page) {
    const PageBox& b = page.box;
    // The six numbers a b c d e f map a displayed point (X, Y), with its origin at top left and Y
    // pointing down, to user space as x = aX + cY + e and y = bX + dY + f. Example, unrotated:
    // displayed (0, 0) maps to (x0, y1), the box's top left.
    switch (page.rotation) {
        case 90:
            return {0, 1, 1, 0, b.x0, b.y0};
        case 180:
            return {-1, 0, 0, 1, b.x1, b.y0};
        case 270:
            return {0, -1, -1, 0, b.x1, b.y1};
        default:
            return {1, 0, 0, -1, b.x0, b.y1};
    }
}

std::pair<double, double> userToDisplayed(const DisplayMatrix& m, double x, double y) {
    // The determinant is -1 for each matrix displayMatrix builds, so the division is never by zero
    // for them.
    const double det = m[0] * m[3] - m[1] * m[2];
    // Inverts the mapping. Example: unrotated box 0 0 612 792 and user point (10, 700) give
    // displayed (10, 92).
    return {(m[3] * (x - m[4]) - m[2] * (y - m[5])) / det, (m[0] * (y - m[5]) - m[1] * (x - m[4])) / det};
}

PageSize displaySize(const PdfPage& page) {
    double width = page.box.x1 - page.box.x0;
    double height = page.box.y1 - page.box.y0;
    // A quarter turn swaps width and height.
    if (page.rotation == 90 || page.rotation == 270) return {height, width};
    return {width, height};
}

}  // namespace quillet
