/*
 * Parses the bytes, copies the catalogue's AcroForm with Fields set to an empty array, and writes
 * that change through a PdfUpdate. Any exception while parsing or writing yields nothing instead
 * of output.
 */
#include "pdf/write/field_tree_removal.h"

#include <exception>

#include "pdf/read/page_tree.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

std::optional<std::string> withoutFieldTree(const FileBytes& bytes) {
    try {
        auto document = parsePdf(bytes);
        auto rootRef = asShared<PdfRef>(document->trailer->get("Root"));
        auto root = catalog(*document);
        if (!rootRef || !root) return std::nullopt;
        PdfObjectPtr acroFormEntry = root->get("AcroForm");
        auto acroForm = asShared<PdfDict>(document->resolve(acroFormEntry));
        if (!acroForm) return std::nullopt;

        PdfUpdate update(*document);
        auto emptied = acroForm->copy();
        emptied->set("Fields", std::make_shared<PdfArray>());
        // An indirect AcroForm is replaced under its own number; a direct one lives inside the
        // catalogue, so the catalogue itself is rewritten with the emptied copy.
        if (auto* acroFormRef = as<PdfRef>(acroFormEntry)) {
            update.replaceObject(*acroFormRef, emptied);
        } else {
            auto newRoot = root->copy();
            newRoot->set("AcroForm", emptied);
            update.replaceObject(*rootRef, newRoot);
        }
        return update.write();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace quillet
