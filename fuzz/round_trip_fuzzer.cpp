// Opens arbitrary bytes as a PDF, answers every field it lists, places a text
// item on its first page and writes the signed copy; the copy must then open
// without a repair and show the same pages and the same fields. A refusal with
// a message for the user is a clean result; a copy that reads differently, a
// crash, a sanitizer report, a hang or any other exception is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "errors/user_message_error.h"
#include "pdf/read/field_catalogue.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/write/save_pipeline.h"

namespace {

using namespace quillet;

const std::vector<std::uint8_t>& publicSans() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::ifstream file(QUILLET_SOURCE_DIR "/packages/morvane_core/fonts/PublicSans-Regular.ttf",
                           std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
    }();
    return bytes;
}

struct Shape {
    std::vector<std::pair<double, double>> pageSizes;
    std::vector<std::string> fieldNames;
};

Shape shapeOf(PdfDocument& document) {
    Shape shape;
    for (const PdfPage& page : pages(document)) {
        PageSize size = displaySize(page);
        shape.pageSizes.emplace_back(size.width, size.height);
    }
    for (const FormField& field : collectFields(document)) shape.fieldNames.push_back(field.fullName);
    return shape;
}

std::string answerFor(const FormField& field) {
    switch (field.kind) {
        case FieldKind::text:
            return "Round trip 1";
        case FieldKind::checkbox:
        case FieldKind::radio:
        case FieldKind::combo:
        case FieldKind::list:
            return field.options.empty() ? std::string() : field.options.front();
        default:
            return {};
    }
}

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "round trip: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveRequest request;
    request.documentBytes = FileBytes(std::string(reinterpret_cast<const char*>(data), size));
    Shape before;
    std::vector<FormField> fields;
    try {
        auto document = parsePdf(request.documentBytes);
        before = shapeOf(*document);
        fields = collectFields(*document);
    } catch (const UserMessageError&) {
        return 0;
    }
    if (before.pageSizes.empty()) return 0;
    for (const FormField& field : fields)
        if (acceptsAnswer(field)) request.answers.set(field.fullName, answerFor(field));
    request.fontBytes = publicSans();
    request.records.push_back(TextDraw{0, 10, 10, "Round trip", 12});

    std::string copy;
    try {
        copy = runSave(request).bytes;
    } catch (const UserMessageError&) {
        return 0;
    }
    try {
        auto reopened = parsePdf(std::move(copy));
        if (reopened->repaired) finding("the copy needs a repair");
        Shape after = shapeOf(*reopened);
        if (after.pageSizes != before.pageSizes) finding("the copy's pages differ");
        if (after.fieldNames != before.fieldNames) finding("the copy's fields differ");
    } catch (const UserMessageError& error) {
        std::fprintf(stderr, "round trip: the copy cannot be read: %s\n", error.message().c_str());
        std::abort();
    }
    return 0;
}
