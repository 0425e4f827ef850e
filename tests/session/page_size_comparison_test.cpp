/*
 * Tests requireSamePageSizes, which takes PDFium's page sizes first and the reader's second, and
 * must throw DocumentError with one fixed sentence when they disagree.
 */
#include "session/page_size_comparison.h"

#include <gtest/gtest.h>

#include <limits>

#include "session/document_error.h"

using namespace quillet;

namespace {

TEST(PageSizeComparison, AllowsOnePointEitherWayOverPdfiumsPages) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<PageSize> engine, reader;
        bool agree;
    };
    // The tolerance is one point per side: 613 against 612 passes and 613.5 fails. Only the
    // engine's pages are checked, so extra reader pages pass and a missing one fails. NaN fails.
    const Case cases[] = {
        {"same", {{612, 792}, {792, 612}}, {{612, 792}, {792, 612}}, true},
        {"one point wider and lower", {{612, 792}}, {{613, 791}}, true},
        {"one and a half points wider", {{612, 792}}, {{613.5, 792}}, false},
        {"one and a half points taller", {{612, 792}}, {{612, 790.5}}, false},
        {"second page differs", {{612, 792}, {612, 792}}, {{612, 792}, {792, 612}}, false},
        {"reader lacks a page", {{612, 792}, {612, 792}}, {{612, 792}}, false},
        {"reader has more pages", {{612, 792}}, {{612, 792}, {10, 10}}, true},
        {"not a number", {{612, 792}}, {{nan, 792}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.agree) {
            EXPECT_NO_THROW(requireSamePageSizes(c.engine, c.reader));
            continue;
        }
        // A disagreement must throw DocumentError; any other exception type escapes this catch and
        // fails the test.
        try {
            requireSamePageSizes(c.engine, c.reader);
            ADD_FAILURE() << "accepted";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.message(), "This PDF has an unusual page layout that cannot be edited safely.");
        }
    }
}

}  // namespace
