#pragma once

#include <vector>

#include "pdf/read/page_tree.h"

namespace quillet {

// How far, in points, the two engines may disagree on a page's width or height.
constexpr double kPageSizeTolerance = 1.0;

// Compares PDFium's pages, in order, with the own reader's: fails with the
// DocumentError "This PDF has an unusual page layout that cannot be edited
// safely." when the reader lacks a page or sees its width or height more than
// kPageSizeTolerance off. Pages the reader has beyond PDFium's are not looked at.
void requireSamePageSizes(const std::vector<PageSize>& engineSizes, const std::vector<PageSize>& readerSizes);

}  // namespace quillet
