#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/read/pdf_object.h"

namespace quillet {

enum class FieldKind { text, checkbox, radio, push, combo, list, signature };

std::string_view fieldKindName(FieldKind kind);

struct WidgetAnnotation {
    std::shared_ptr<PdfRef> ref;  // nothing when written directly in its field
    std::shared_ptr<PdfDict> dict;
};

// Where one widget sits: page index and a rectangle in displayed page space.
struct FieldPlacement {
    size_t pageIndex = 0;
    double left = 0, top = 0, width = 0, height = 0;
};

struct FormField {
    std::string fullName;
    FieldKind kind = FieldKind::text;
    std::shared_ptr<PdfRef> ref;
    std::shared_ptr<PdfDict> dict;
    bool readOnly = false;
    bool multiline = false;
    bool comb = false;
    bool hidden = false;
    std::optional<int64_t> maxLen;
    int64_t quadding = 0;
    std::string value;
    std::vector<std::string> options;
    std::vector<WidgetAnnotation> widgets;
    std::vector<FieldPlacement> placements;
};

}  // namespace quillet
