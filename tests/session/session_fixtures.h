#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/pdfium_library.h"
#include "pdf_builder.h"

namespace testing_support {

// Why the tests that need PDFium cannot run, or nothing. The build places the
// library in its data folder; QUILLET_PDFIUM, when set, names another one.
inline std::optional<std::string> pdfiumMissing() {
    static const bool located = [] {
        const std::filesystem::path built =
            std::filesystem::path(QUILLET_BINARY_DIR) / "data" / "libpdfium.so";
        if (std::filesystem::exists(built)) setenv(quillet::kPdfiumPathVariable, built.c_str(), 0);
        return true;
    }();
    (void)located;
    return quillet::pdfiumLoadFailure();
}

#define SKIP_WITHOUT_PDFIUM()                                                                            \
    do {                                                                                                 \
        if (auto missing = testing_support::pdfiumMissing()) {                                           \
            GTEST_SKIP() << "PDFium is not available (scripts/fetch_pdfium.sh places it): " << *missing; \
        }                                                                                                \
    } while (false)

// The body of a stream object whose Length is the data's size.
inline std::string streamBody(const std::string& dictEntries, const std::string& data) {
    return "<< " + dictEntries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

struct FixturePage {
    std::string entries = "/MediaBox [0 0 612 792]";
    std::string content;  // page content stream; the font /F1 is standard Helvetica
};

// A document with the given pages: catalog 1, page tree 2, font 3, then a page
// and its content for each page. Catalog entries may add an AcroForm.
inline std::string documentWithPages(const std::vector<FixturePage>& pages,
                                     const std::string& catalogEntries = "",
                                     const std::vector<std::string>& extraObjects = {}) {
    PdfBuilder builder;
    std::string kids;
    for (size_t i = 0; i < pages.size(); ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
    builder.object(1, "<< /Type /Catalog /Pages 2 0 R " + catalogEntries + " >>")
        .object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>")
        .object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto page = static_cast<int64_t>(4 + 2 * i);
        builder
            .object(page, "<< /Type /Page /Parent 2 0 R " + pages[i].entries + " /Contents " +
                              std::to_string(page + 1) + " 0 R /Resources << /Font << /F1 3 0 R >> >> >>")
            .stream(page + 1, "", pages[i].content);
    }
    // Further objects take the numbers after the pages.
    int64_t number = static_cast<int64_t>(4 + 2 * pages.size());
    for (const std::string& body : extraObjects) builder.object(number++, body);
    return builder.withXrefTable("/Root 1 0 R");
}

inline std::string onePage(const std::string& content = "",
                           const std::string& entries = "/MediaBox [0 0 612 792]") {
    return documentWithPages({{entries, content}});
}

inline std::string manyPages(size_t count) {
    return documentWithPages(std::vector<FixturePage>(count, FixturePage{"/MediaBox [0 0 200 300]", ""}));
}

}  // namespace testing_support
