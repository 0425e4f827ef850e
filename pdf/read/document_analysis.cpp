/*
 * Gathers what opening a file needs: the signed form's fields and signatures, each page's
 * displayed size, the parser's repair and cross-reference flags, and whether the field tree
 * repeats nodes. The bytes overload parses first and then runs the same analysis.
 */
#include "pdf/read/document_analysis.h"

#include "pdf/read/field_catalogue.h"
#include "pdf/read/field_locks.h"
#include "pdf/read/field_tree_shape.h"
#include "pdf/read/parse_pdf.h"

namespace quillet {

DocumentAnalysis analyseDocument(PdfDocument& document) {
    DocumentAnalysis analysis;
    SignedForm form = readSignedForm(document);
    analysis.fields = std::move(form.fields);
    analysis.signatures = std::move(form.signatures);
    // Page sizes keep the order in which pages() yields the pages.
    for (const PdfPage& page : pages(document)) analysis.pageSizes.push_back(displaySize(page));
    analysis.repaired = document.repaired;
    analysis.usesXrefStream = document.usesXrefStream;
    analysis.repeatedFieldNodes = fieldTreeRepeatsNodes(document);
    return analysis;
}

DocumentAnalysis analyseDocument(FileBytes bytes) {
    auto document = parsePdf(std::move(bytes));
    return analyseDocument(*document);
}

}  // namespace quillet
