#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "pdf/read/pdf_document.h"
#include "pdf/read/pdf_page.h"

namespace quillet {

constexpr int kMaxPageTreeDepth = 64;
// The walk stops when it meets a node while more pages than this are listed.
constexpr size_t kMaxPagesListed = 5000;

// The resolved Root dictionary; an error without a user message when missing.
std::shared_ptr<PdfDict> catalog(PdfDocument& document);

// The page list, built on first use and kept with the document.
const std::vector<PdfPage>& pages(PdfDocument& document);

// a, b, c, d, e, f: displayed (u, v) maps to user space (a·u + c·v + e, b·u + d·v + f).
using DisplayMatrix = std::array<double, 6>;
DisplayMatrix displayMatrix(const PdfPage& page);

// The inverse of the display matrix: a user-space point in displayed page space.
std::pair<double, double> userToDisplayed(const DisplayMatrix& matrix, double x, double y);

struct PageSize {
    double width = 0;
    double height = 0;
};
PageSize displaySize(const PdfPage& page);

}  // namespace quillet
