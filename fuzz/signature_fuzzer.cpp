// Reads arbitrary bytes as a CMS signature container and as a PDF whose
// signature fields are read, certification, locks and all. Anything but a
// clean result or a message for the user (a crash, a sanitizer report, a
// hang, any other exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "errors/user_message_error.h"
#include "pdf/read/cms_signer.h"
#include "pdf/read/document_signatures.h"
#include "pdf/read/field_catalogue.h"
#include "pdf/read/field_locks.h"
#include "pdf/read/parse_pdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)readCmsSigner(bytes);
    try {
        auto document = parsePdf(bytes);
        std::vector<FormField> fields = collectFields(*document);
        // The signatures' reading throws nothing, a user's message included.
        SignatureFacts facts = readSignatures(*document, fields);
        applyFieldLocks(fields, facts);
    } catch (const UserMessageError&) {
    }
    return 0;
}
