/*
 * Collects, per page, what one save adds, then rewrites each touched page's dictionary once.
 * Callers get a PageEdit from pageEditFor, append content to it, and reserve resource names
 * through uniqueName and pageFontName. Only after all drawing and flattening do they call
 * applyPageEdits. That copies each page's Resources, registers the new XObjects and fonts, wraps
 * the old content in a saved graphics state and drops removed widgets from Annots.
 */
#include "pdf/write/page_edits.h"

#include "pdf/read/page_tree.h"
#include "pdf/write/compressed_stream.h"
#include "pdf/write/pdf_serializer.h"

namespace quillet {

namespace {

void addKeysOf(PdfDocument& document, const PdfDict* resources, std::string_view category,
               std::set<std::string>& names) {
    if (!resources) return;
    // Names already in the page's Font or XObject dictionary are reserved, so new names never
    // shadow them.
    if (auto* dict = as<PdfDict>(document.resolve(resources->get(category))))
        for (const auto& [key, value] : dict->entries()) names.insert(key);
}

// A copy of the resolved sub-dictionary (an empty one when it is not a dictionary).
std::shared_ptr<PdfDict> copiedDict(PdfUpdate& update, const PdfObjectPtr& value) {
    if (auto* dict = as<PdfDict>(update.resolve(value))) return dict->copy();
    return std::make_shared<PdfDict>();
}

}  // namespace

std::string uniqueName(PageEdit& edit, const std::string& prefix) {
    // Tries prefix0, prefix1 and so on. The set's insert both tests and reserves, so a page
    // already holding QkF0 gets QkF1, and the next call gets QkF2.
    for (int n = 0;; ++n) {
        std::string name = prefix + std::to_string(n);
        if (edit.usedNames.insert(name).second) return name;
    }
}

std::string pageMatrixText(const PdfPage& page) {
    const DisplayMatrix m = displayMatrix(page);
    std::string text;
    for (size_t i = 0; i < m.size(); ++i) {
        if (i > 0) text += ' ';
        text += formatNumber(m[i]);
    }
    return text;
}

PageEdit& PageEdits::pageEditFor(size_t pageIndex) {
    // byPage_ holds the position of the page's edit in edits_, so a page gets one edit however
    // often it is asked for.
    if (auto found = byPage_.find(pageIndex); found != byPage_.end()) return edits_[found->second];
    PageEdit edit;
    edit.pageIndex = pageIndex;
    const PdfPage& page = pages(document_).at(pageIndex);
    auto resources = asShared<PdfDict>(document_.resolve(page.resources));
    addKeysOf(document_, resources.get(), "Font", edit.usedNames);
    addKeysOf(document_, resources.get(), "XObject", edit.usedNames);
    byPage_[pageIndex] = edits_.size();
    edits_.push_back(std::move(edit));
    return edits_.back();
}

std::function<std::string(std::size_t)> pageFontName(PageEdit& edit) {
    // The lambda holds the edit by reference, so it must not outlive it. Index 0 is the main font.
    // A fallback index gets its name on first lookup, and that map entry is what applyPageEdit
    // later registers.
    return [&edit](std::size_t font) {
        if (font == 0) return edit.fontName;
        std::string& name = edit.fallbackFontNames[font];
        if (name.empty()) name = uniqueName(edit, "QkF");
        return name;
    };
}

void PageEdits::applyPageEdits(PdfUpdate& update, EmbeddedFont& font) {
    for (const PageEdit& edit : edits_) applyPageEdit(update, font, edit);
}

void PageEdits::applyPageEdit(PdfUpdate& update, EmbeddedFont& font, const PageEdit& edit) {
    const PdfPage& page = pages(document_).at(edit.pageIndex);
    // Starts from this save's own replacement when the page was already replaced, so earlier
    // changes to it are not lost.
    auto current = asShared<PdfDict>(update.resolve(page.ref));
    auto replacement = current ? current->copy() : page.dict->copy();

    auto resources = copiedDict(update, page.resources);
    if (!edit.newXObjects.empty()) {
        auto xobjects = copiedDict(update, resources->get("XObject"));
        for (const auto& [name, ref] : edit.newXObjects) xobjects->set(name, ref);
        resources->set("XObject", xobjects);
    }
    if (edit.needsFont) {
        auto fonts = copiedDict(update, resources->get("Font"));
        fonts->set(edit.fontName, font.fontReference(update));
        for (const auto& [index, fontName] : edit.fallbackFontNames)
            fonts->set(fontName, font.fallbackReference(update, index));
        resources->set("Font", fonts);
    }
    replacement->set("Resources", resources);

    // The old streams run between a lone "q" stream and the new stream's "Q", so whatever graphics
    // state they leave is reset before the new content draws. The leading newline keeps "Q" from
    // joining the last token of the previous stream.
    if (!edit.content.empty()) {
        auto contents = std::make_shared<PdfArray>();
        auto saveState = update.addObject(std::make_shared<PdfStream>(std::make_shared<PdfDict>(), "q\n"));
        contents->items.push_back(saveState);
        PdfObjectPtr existing = replacement->get("Contents");
        if (auto* list = as<PdfArray>(document_.resolve(existing)))
            contents->items.insert(contents->items.end(), list->items.begin(), list->items.end());
        else if (existing)
            contents->items.push_back(existing);
        contents->items.push_back(update.addObject(compressedStream("\nQ\n" + edit.content)));
        replacement->set("Contents", contents);
    }

    if (!edit.removedWidgets.empty()) {
        if (auto* annots = as<PdfArray>(document_.resolve(replacement->get("Annots")))) {
            auto kept = std::make_shared<PdfArray>();
            for (const auto& item : annots->items) {
                auto* ref = as<PdfRef>(item);
                // Only references can be matched by object number, so direct annotation
                // dictionaries are always kept.
                if (!ref || !edit.removedWidgets.count(ref->number)) kept->items.push_back(item);
            }
            replacement->set("Annots", kept);
        }
    }
    update.replaceObject(*page.ref, replacement);
}

}  // namespace quillet
