/*
 * Runs one save through a single PdfUpdate. It checks the request against the document's
 * signatures, draws the placed items, fills the form answers, rewrites the AcroForm and, when
 * locking, flattens the fields into the pages. Page edits are applied only after every step that
 * adds to them. Font objects are written last, after every request for a font reference, and the
 * update then yields the copy's kept prefix and appended bytes.
 */
#include "pdf/write/save_pipeline.h"

#include <map>

#include "errors/user_message_error.h"
#include "pdf/read/field_catalogue.h"
#include "pdf/read/field_locks.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/write/embedded_font.h"
#include "pdf/write/field_filling.h"
#include "pdf/write/form_flattening.h"
#include "pdf/write/item_drawing.h"
#include "pdf/write/kept_fields.h"
#include "pdf/write/page_edits.h"
#include "pdf/write/signature_permissions.h"

namespace quillet {

namespace {

constexpr const char* kXfaNote =
    "This form also had an XFA (dynamic) layer; it was removed so every viewer shows the answers you "
    "entered.";

void fillAnswers(PdfDocument& document, PdfUpdate& update, EmbeddedFont& font,
                 const std::vector<FormField>& fields, const FieldAnswers& answers) {
    std::map<std::string, const FormField*> byName;
    // A later field with the same full name replaces an earlier one here.
    for (const FormField& field : fields) byName[field.fullName] = &field;
    // The first unknown, signature-locked or unchangeable name throws, ending the save with a
    // message for the user.
    for (const auto& [name, answer] : answers.entries()) {
        auto found = byName.find(name);
        if (found == byName.end())
            throw UserMessageError(ErrorKind::unsupported, "The form has no field named \"" + name + "\".");
        const FormField& field = *found->second;
        if (field.lockedBySignature)
            throw UserMessageError(
                ErrorKind::unsupported,
                "The field \"" + name + "\" is locked by a signature and cannot be changed.");
        if (!acceptsAnswer(field))
            throw UserMessageError(ErrorKind::unsupported, "The field \"" + name + "\" cannot be changed.");
        fillField(document, update, font, field, answer);
    }
}

bool answersAList(const std::vector<FormField>& fields, const FieldAnswers& answers) {
    for (const FormField& field : fields)
        if (field.kind == FieldKind::list && answers.find(field.fullName)) return true;
    return false;
}

// Replaces the AcroForm: no XFA, NeedAppearances as the answers need, and no
// fields at all when the answers are locked into the pages.
void updateAcroForm(PdfDocument& document, PdfUpdate& update, const std::vector<FormField>& fields,
                    const SaveRequest& request, std::vector<std::string>& notes) {
    auto root = catalog(document);
    PdfObjectPtr entry = root->get("AcroForm");
    auto acroForm = asShared<PdfDict>(document.resolve(entry));
    // Without an AcroForm, or with neither answers nor a lock, the form dictionary is left as it
    // was.
    if (!acroForm || (request.answers.empty() && !request.lock)) return;
    auto replacement = acroForm->copy();
    if (replacement->has("XFA")) {
        replacement->erase("XFA");
        notes.push_back(kXfaNote);
    }
    if (answersAList(fields, request.answers))
        replacement->set("NeedAppearances", std::make_shared<PdfBool>(true));
    if (request.lock) {
        replacement->set("Fields", std::make_shared<PdfArray>(keptFieldRoots(document, fields)));
        replacement->erase("NeedAppearances");
        pruneDrawnFields(document, update, fields);
    }
    // An indirect AcroForm is replaced as its own object. A direct one lives inside the catalog,
    // so the catalog itself is copied and replaced under the trailer's Root reference.
    if (auto* ref = as<PdfRef>(entry)) {
        update.replaceObject(*ref, replacement);
        return;
    }
    auto newCatalog = root->copy();
    newCatalog->set("AcroForm", replacement);
    update.replaceObject(*as<PdfRef>(document.trailer->get("Root")), newCatalog);
}

// The fields and signatures the open read, or read now.
std::pair<std::vector<FormField>, SignatureFacts> formOf(PdfDocument& document,
                                                         const ParsedDocument* parsed) {
    // Reuses what the opening parse found rather than reading the form again.
    if (parsed) return {parsed->fields, parsed->signatures};
    SignedForm form = readSignedForm(document);
    return {std::move(form.fields), std::move(form.signatures)};
}

}  // namespace

SignedCopy runSaveToCopy(const SaveRequest& request, const ParsedDocument* parsed) {
    std::shared_ptr<PdfDocument> document =
        parsed ? parsed->document : std::shared_ptr<PdfDocument>(parsePdf(request.documentBytes));
    const auto [fields, signatures] = formOf(*document, parsed);
    // Checked before any object is added to the update.
    requireAllowedBySignatures(request, signatures);
    PdfUpdate update(*document);
    EmbeddedFont font(request.fontBytes, request.shaper);
    PageEdits edits(*document);
    SignedCopy result;
    // keptPrefix counts bytes of this original.
    result.original = request.documentBytes;

    for (const DrawRecord& record : request.records) drawItem(record, update, font, edits);
    fillAnswers(*document, update, font, fields, request.answers);
    updateAcroForm(*document, update, fields, request, result.notes);
    // Flattening adds to the page edits, so it must come before applyPageEdits. The widgets of
    // kept fields are passed along so they stay as they are.
    if (request.lock) flattenFields(update, edits, fields, keptWidgets(fields));
    edits.applyPageEdits(update, font);
    font.writeFontObjects(update);
    PdfUpdate::Pieces pieces = update.writePieces();
    result.keptPrefix = pieces.keptPrefix;
    result.appended = std::move(pieces.appended);
    return result;
}

SaveResult runSave(const SaveRequest& request, const ParsedDocument* parsed) {
    SignedCopy copy = runSaveToCopy(request, parsed);
    return {copy.bytes(), std::move(copy.notes)};
}

}  // namespace quillet
