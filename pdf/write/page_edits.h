#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pdf/read/pdf_page.h"
#include "pdf/write/embedded_font.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

// What one save adds to one page: new content drawn above the old, the
// resources it names, and widgets to take off the page.
struct PageEdit {
    size_t pageIndex = 0;
    std::set<std::string> usedNames;
    std::string fontName;  // empty until the page's first text
    // The fallback fonts the page's text uses, by font index.
    std::map<std::size_t, std::string> fallbackFontNames;
    std::string content;
    std::vector<std::pair<std::string, std::shared_ptr<PdfRef>>> newXObjects;
    bool needsFont = false;
    std::set<int64_t> removedWidgets;
};

// The first free name of prefix + 0, 1, 2, ... on the page, taken for this save.
std::string uniqueName(PageEdit& edit, const std::string& prefix);

// The page's names of the fonts its text is shown in: PublicSans under
// fontName, each fallback font under a name of its own taken on first use.
std::function<std::string(std::size_t)> pageFontName(PageEdit& edit);

// The page's display matrix as content-stream text ("1 0 0 -1 0 792").
std::string pageMatrixText(const PdfPage& page);

// The page edits of one save, in the order the pages were first touched.
class PageEdits {
public:
    explicit PageEdits(PdfDocument& document) : document_(document) {}

    PageEdit& pageEditFor(size_t pageIndex);
    // Writes every edit into a replacement page dictionary.
    void applyPageEdits(PdfUpdate& update, EmbeddedFont& font);

private:
    void applyPageEdit(PdfUpdate& update, EmbeddedFont& font, const PageEdit& edit);

    PdfDocument& document_;
    std::deque<PageEdit> edits_;  // references stay valid as pages are added
    std::map<size_t, size_t> byPage_;
};

}  // namespace quillet
