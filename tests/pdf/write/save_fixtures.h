#pragma once

// Shared pieces for tests of the save: the real font and small documents.
#include <string>
#include <vector>

#include "errors/user_message_error.h"
#include "fonts/text_encoding.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/write/embedded_font.h"
#include "pdf/write/page_edits.h"
#include "pdf/write/pdf_serializer.h"
#include "pdf/write/pdf_update.h"
#include "pdf/write/save_request.h"
#include "pdf_builder.h"
#include "support/test_files.h"

inline std::vector<std::uint8_t> publicSansBytes() {
    const std::string bytes = testing_support::readFile(
        std::string(QUILLET_SOURCE_DIR) + "/packages/morvane_core/fonts/PublicSans-Regular.ttf");
    return {bytes.begin(), bytes.end()};
}

// One parsed document with the save's working objects around it.
struct SaveBench {
    explicit SaveBench(const std::string& bytes)
        : document(quillet::parsePdf(bytes)), update(*document), font(publicSansBytes()), edits(*document) {}

    std::unique_ptr<quillet::PdfDocument> document;
    quillet::PdfUpdate update;
    quillet::EmbeddedFont font;
    quillet::PageEdits edits;
};

// A request over the bytes with the real font.
inline quillet::SaveRequest requestFor(const std::string& bytes) {
    quillet::SaveRequest request;
    request.documentBytes = quillet::FileBytes(bytes);
    request.fontBytes = publicSansBytes();
    return request;
}
