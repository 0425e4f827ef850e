#pragma once

#include <cstdint>
#include <memory>

#include "pdf/read/pdf_object.h"

namespace quillet {

struct PageBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct PdfPage {
    std::shared_ptr<PdfRef> ref;
    std::shared_ptr<PdfDict> dict;
    PageBox box;
    int rotation = 0;
    // Inherited Resources, unresolved; may be nothing.
    PdfObjectPtr resources;
};

}  // namespace quillet
