#include "session/page_size_comparison.h"

#include <cmath>

#include "session/document_error.h"

namespace quillet {

namespace {

// Written so that a size that is not a number never counts as close.
bool within(double a, double b) {
    return std::fabs(a - b) <= kPageSizeTolerance;
}

}  // namespace

void requireSamePageSizes(const std::vector<PageSize>& engineSizes,
                          const std::vector<PageSize>& readerSizes) {
    for (size_t index = 0; index < engineSizes.size(); ++index) {
        const bool agree = index < readerSizes.size() &&
                           within(engineSizes[index].width, readerSizes[index].width) &&
                           within(engineSizes[index].height, readerSizes[index].height);
        if (!agree)
            throw DocumentError(ErrorKind::unsupported,
                                "This PDF has an unusual page layout that cannot be edited safely.");
    }
}

}  // namespace quillet
