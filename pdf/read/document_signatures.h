#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/read/form_field.h"
#include "pdf/read/pdf_document.h"

namespace quillet {

// Signatures read, at most; a form with more keeps the rest unread.
constexpr size_t kMaxSignatures = 256;
// Names a field lock lists, at most.
constexpr size_t kMaxLockedNames = 2000;

// Which fields a signature field's Lock keeps from changing once signed.
struct FieldLockRule {
    enum class Action { all, include, exclude };
    Action action = Action::all;
    std::vector<std::string> fields;  // full names, for include and exclude
};

// A certificate signature of the opened file, as far as it could be read.
struct DocumentSignature {
    std::string fieldName;
    std::optional<std::string> signer;       // the certificate's subject common name
    std::optional<std::string> signingTime;  // "2026-12-16 16:55:34 +00:00", or M as written
    std::string subFilter;
    std::optional<std::array<int64_t, 4>> byteRange;  // only a well-formed one
    // The byte range starts at the first byte and ends at the file's last.
    bool coversWholeFile = false;
    // P of the signature's DocMDP reference (1, 2 or 3), when it certifies.
    std::optional<int> docMdp;
    std::optional<FieldLockRule> lock;
    // The parts that could not be read, in words ("the signer", "the byte range", ...).
    std::vector<std::string> unreadable;
    // The signature dictionary's object; nothing when written in the field.
    std::shared_ptr<PdfRef> valueRef;
    std::string contents;    // the Contents string's bytes
    bool hasWidget = false;  // a widget of the field stands on a page
};

// The file's signatures and what they allow.
struct SignatureFacts {
    std::vector<DocumentSignature> signatures;
    // The strictest certification of the file: 1 no changes, 2 answers and
    // signatures, 3 those and annotations; nothing when none certifies it.
    std::optional<int> docMdp;
    bool empty() const { return signatures.empty(); }
};

// Reads the signature dictionary of every signed signature field among
// `fields` and the catalog's certification. A malformed piece is listed
// among the signature's unreadable parts; nothing throws.
SignatureFacts readSignatures(PdfDocument& document, const std::vector<FormField>& fields);

// Whether the field is a signature field that holds a signature.
bool isSignedField(const FormField& field);

}  // namespace quillet
