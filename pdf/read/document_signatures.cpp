/*
 * Reads each signed signature field into a DocumentSignature and keeps the lowest certification
 * permission. readOne resolves the field's V dictionary for readValue, which reads subfilter,
 * time, contents, byte range and DocMDP; lockOf then reads the field's Lock. Parts that cannot be
 * read are named in the signature's unreadable list instead of ending the read.
 */
#include "pdf/read/document_signatures.h"

#include <algorithm>

#include "errors/user_message_error.h"
#include "pdf/read/cms_signer.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/signature_time.h"
#include "pdf/read/text_string.h"

namespace quillet {

namespace {

constexpr size_t kByteRangeCount = 4;

std::optional<std::array<int64_t, 4>> validByteRange(PdfDocument& document, const PdfObjectPtr& value) {
    auto* array = as<PdfArray>(document.resolve(value));
    if (!array || array->items.size() != kByteRangeCount) return std::nullopt;
    std::array<int64_t, 4> range{};
    for (size_t i = 0; i < kByteRangeCount; ++i) {
        auto* number = as<PdfNumber>(document.resolve(array->items[i]));
        if (!number || !number->isInteger || number->integer < 0) return std::nullopt;
        range[i] = number->integer;
    }
    const auto size = static_cast<int64_t>(document.bytes().size());
    // Checks are written as subtractions so that no sum can overflow. In a 1000-byte file, 0 400
    // 600 400 passes, but a first range past the end, a second range starting inside the first, or
    // a second range past the end is refused.
    if (range[1] > size - range[0]) return std::nullopt;
    if (range[2] < range[0] + range[1] || range[2] > size || range[3] > size - range[2]) return std::nullopt;
    return range;
}

std::optional<int> permissionOf(PdfDocument& document, const PdfDict& reference) {
    auto* params = as<PdfDict>(document.resolve(reference.get("TransformParams")));
    // No transform parameters, or no P, counts as permission 2.
    if (!params || !params->has("P")) return 2;
    auto* p = as<PdfNumber>(document.resolve(params->get("P")));
    if (!p || !p->isInteger || p->integer < 1 || p->integer > 3) return std::nullopt;
    return static_cast<int>(p->integer);
}

// The P of the signature's DocMDP reference; 0 when it has a DocMDP
// reference whose P is not one of the three, nothing when it has none.
std::optional<int> docMdpOf(PdfDocument& document, const PdfDict& signature) {
    auto* references = as<PdfArray>(document.resolve(signature.get("Reference")));
    if (!references) return std::nullopt;
    for (const auto& item : references->items) {
        auto* reference = as<PdfDict>(document.resolve(item));
        if (!reference || !isName(document.resolve(reference->get("TransformMethod")), "DocMDP")) continue;
        // Only the first DocMDP reference counts. An unreadable P becomes 0, so the caller can
        // tell it from having no reference.
        return permissionOf(document, *reference).value_or(0);
    }
    return std::nullopt;
}

std::optional<FieldLockRule> lockOf(PdfDocument& document, const PdfDict& field, bool& unreadable) {
    if (!field.has("Lock")) return std::nullopt;
    auto* lock = as<PdfDict>(document.resolve(field.get("Lock")));
    auto* action = lock ? as<PdfName>(document.resolve(lock->get("Action"))) : nullptr;
    // A Lock entry exists from here on, so each early return below reports it unreadable; only a
    // complete rule clears the flag.
    unreadable = true;
    if (!action) return std::nullopt;
    FieldLockRule rule;
    // "All" leaves the action as the rule was built. Include and Exclude also need a Fields array,
    // and at most kMaxLockedNames names are kept from it.
    if (action->text == "Include")
        rule.action = FieldLockRule::Action::include;
    else if (action->text == "Exclude")
        rule.action = FieldLockRule::Action::exclude;
    else if (action->text != "All")
        return std::nullopt;
    if (rule.action != FieldLockRule::Action::all) {
        auto* names = as<PdfArray>(document.resolve(lock->get("Fields")));
        if (!names) return std::nullopt;
        for (const auto& name : names->items)
            if (rule.fields.size() < kMaxLockedNames) rule.fields.push_back(textOf(document.resolve(name)));
    }
    unreadable = false;
    return rule;
}

void readContents(PdfDocument& document, const PdfDict& value, DocumentSignature& signature) {
    auto* contents = as<PdfString>(document.resolve(value.get("Contents")));
    if (!contents) {
        signature.unreadable.emplace_back("the signature's contents");
        return;
    }
    signature.contents = contents->bytes;
    const CmsSigner signer = readCmsSigner(contents->bytes);
    // Contents that are not SignedData, and SignedData whose signer name cannot be found, are
    // reported as different unreadable parts.
    if (!signer.signedData)
        signature.unreadable.emplace_back("the signature's contents");
    else if (!signer.commonName)
        signature.unreadable.emplace_back("the signer's name");
    signature.signer = signer.commonName;
}

void readValue(PdfDocument& document, const PdfDict& value, DocumentSignature& signature) {
    signature.subFilter = textOf(document.resolve(value.get("SubFilter")));
    if (auto* time = as<PdfString>(document.resolve(value.get("M"))))
        signature.signingTime = readableSignatureTime(decodeTextString(time->bytes));
    readContents(document, value, signature);
    signature.byteRange = validByteRange(document, value.get("ByteRange"));
    if (!signature.byteRange) {
        signature.unreadable.emplace_back("the byte range");
    } else {
        const auto& range = *signature.byteRange;
        // True only when the first range starts at byte 0 and the second ends at the file's last
        // byte.
        signature.coversWholeFile =
            range[0] == 0 && range[2] + range[3] == static_cast<int64_t>(document.bytes().size());
    }
    signature.docMdp = docMdpOf(document, value);
    // An unreadable permission is reported and then treated as 2.
    if (signature.docMdp == 0) {
        signature.unreadable.emplace_back("the certification's permission");
        signature.docMdp = 2;
    }
}

DocumentSignature readOne(PdfDocument& document, const FormField& field) {
    DocumentSignature signature;
    signature.fieldName = field.fullName;
    signature.hasWidget = !field.placements.empty();
    try {
        PdfObjectPtr entry = field.dict->get("V");
        // Kept only when V is an indirect reference; V is resolved separately so that the
        // dictionary can be read.
        signature.valueRef = asShared<PdfRef>(entry);
        auto value = asShared<PdfDict>(document.resolve(entry));
        if (!value) {
            signature.unreadable.emplace_back("the signature dictionary");
            return signature;
        }
        readValue(document, *value, signature);
        bool lockUnreadable = false;
        signature.lock = lockOf(document, *field.dict, lockUnreadable);
        if (lockUnreadable) signature.unreadable.emplace_back("the field lock");
    } catch (const UserMessageError&) {
        signature.unreadable.emplace_back("the signature dictionary");
    }
    return signature;
}

}  // namespace

bool isSignedField(const FormField& field) {
    return field.kind == FieldKind::signature && field.dict && field.dict->has("V");
}

SignatureFacts readSignatures(PdfDocument& document, const std::vector<FormField>& fields) {
    SignatureFacts facts;
    for (const FormField& field : fields) {
        // Signed fields past kMaxSignatures are skipped, not read.
        if (!isSignedField(field) || facts.signatures.size() >= kMaxSignatures) continue;
        facts.signatures.push_back(readOne(document, field));
        const std::optional<int> p = facts.signatures.back().docMdp;
        // The document's permission is the smallest P among the signatures: signatures with P 3
        // and 1 give 1.
        if (p && (!facts.docMdp || *p < *facts.docMdp)) facts.docMdp = p;
    }
    // A user-message error while reaching the catalog is swallowed, leaving the signatures' result
    // as it stands.
    try {
        auto* perms = as<PdfDict>(document.resolve(catalog(document)->get("Perms")));
        auto* certifying = perms ? as<PdfDict>(document.resolve(perms->get("DocMDP"))) : nullptr;
        const std::optional<int> p = certifying ? docMdpOf(document, *certifying) : std::nullopt;
        // The catalog's certification can only lower the permission. With no signature P it starts
        // from 3, and an unreadable P here counts as 2.
        if (p) facts.docMdp = std::min(facts.docMdp.value_or(3), *p == 0 ? 2 : *p);
    } catch (const UserMessageError&) {
    }
    return facts;
}

}  // namespace quillet
