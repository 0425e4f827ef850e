#pragma once

#include <optional>
#include <string>

#include "pdf/read/document_signatures.h"

namespace quillet {

// What the editor tells the user on opening a document with certificate
// signatures: who signed and when, that saving adds changes after the
// signatures, what a certification allows, that locked fields stay as they
// are, and which parts of a signature could not be read. Nothing when the
// document carries no signature.
std::optional<std::string> signatureNotice(const SignatureFacts& facts);

}  // namespace quillet
