#pragma once

// Shared pieces for tests that write text in every script: PublicSans, the
// shipped fallback fonts and a small form with a comb and a multiline field.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pdf/read/parse_pdf.h"
#include "pdf/read/stream_decoder.h"
#include "pdf/write/save_pipeline.h"
#include "pdf_builder.h"
#include "support/test_files.h"
#include "text/font_set_shaper.h"
#include "text/shipped_fonts.h"

namespace quillet {

inline std::vector<std::uint8_t> publicSansFileBytes() {
    const std::string bytes =
        testing_support::readFile(QUILLET_SOURCE_DIR "/packages/morvane_core/fonts/PublicSans-Regular.ttf");
    return {bytes.begin(), bytes.end()};
}

// A shaper over PublicSans and the given fallback fonts (by default the
// shipped ones, from the build's data folder).
inline std::shared_ptr<LineShaper> shaperWith(std::vector<FallbackFont> fallbacks) {
    auto fonts = std::make_shared<FontSet>(
        std::make_shared<const TrueTypeFont>(parseTrueType(publicSansFileBytes())), std::move(fallbacks));
    return std::make_shared<FontSetShaper>(fonts);
}

inline std::shared_ptr<LineShaper> shippedFontsShaper() {
    static const std::shared_ptr<LineShaper> shaper = shaperWith(
        shippedFallbackFonts(std::filesystem::path(QUILLET_BINARY_DIR) / "data" / kFallbackFontFolder));
    return shaper;
}

// A page with a comb field of 5 cells over 100 points ("code", widget 10)
// and a multiline field 64 points wide ("notes", widget 11).
inline std::string combAndNotesForm() {
    PdfBuilder b;
    b.object(
         1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R] /DA (/Helv 10 Tf 0 g) >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R] >>")
        .object(10,
                "<< /Type /Annot /Subtype /Widget /P 3 0 R /T (code) /FT /Tx /Ff 16777216 /MaxLen 5 "
                "/Rect [100 700 200 720] >>")
        .object(11,
                "<< /Type /Annot /Subtype /Widget /P 3 0 R /T (notes) /FT /Tx /Ff 4096 "
                "/Rect [100 300 164 600] >>");
    return b.withXrefTable();
}

// The form with an answer and a text item, saved with the shaper.
inline SaveRequest combAndNotesRequest(const std::string& field, const std::string& answer,
                                       std::shared_ptr<LineShaper> shaper = shippedFontsShaper()) {
    SaveRequest request;
    request.documentBytes = FileBytes(combAndNotesForm());
    request.fontBytes = publicSansFileBytes();
    request.shaper = std::move(shaper);
    if (!field.empty()) request.answers.set(field, answer);
    return request;
}

// The decoded normal appearance of a widget of the copy.
inline std::string appearanceOf(const std::string& copy, std::int64_t widget) {
    const std::unique_ptr<PdfDocument> document = parsePdf(copy);
    auto* dict = as<PdfDict>(document->resolve(std::make_shared<PdfRef>(widget, 0)));
    auto* ap = dict ? as<PdfDict>(document->resolve(dict->get("AP"))) : nullptr;
    auto* stream = ap ? as<PdfStream>(document->resolve(ap->get("N"))) : nullptr;
    if (!stream) return {};
    return decodeStream({*stream, [&](const PdfObjectPtr& value) { return document->resolve(value); }});
}

}  // namespace quillet
