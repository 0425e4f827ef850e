/*
 * Checks EditorFont's lazy loading: the loader runs on first use, bytes it returns are kept, and a
 * loader that throws is called again on the next use.
 */
#include "ui/state/editor_font.h"

#include <gtest/gtest.h>

#include "errors/user_message_error.h"
#include "session_test_support.h"

using namespace quillet;
using testing_support::publicSansBytes;

namespace {

// measuringFont turns a failed load into nullptr while bytes() rethrows, and each call loads
// afresh, so loads reaches 2; after the third load succeeds, bytes() reuses it.
TEST(EditorFontTest, LoadsTheFileOnceAndAgainOnlyAfterAFailure) {
    int loads = 0;
    bool missing = true;
    EditorFont font([&]() -> std::vector<std::uint8_t> {
        ++loads;
        if (missing) throw UserMessageError(ErrorKind::fileAccess, "The font is missing.");
        return publicSansBytes();
    });
    EXPECT_EQ(font.measuringFont(), nullptr);
    EXPECT_THROW(font.bytes(), UserMessageError);
    EXPECT_EQ(loads, 2);

    missing = false;
    ASSERT_NE(font.measuringFont(), nullptr);
    EXPECT_EQ(font.bytes(), publicSansBytes());
    EXPECT_EQ(loads, 3);
}

// Bytes that load but are no font give nullptr for measuring, yet they are read only once and
// returned unchanged.
TEST(EditorFontTest, BytesThatAreNoFontMeasureNothingAndAreReadOnce) {
    int loads = 0;
    EditorFont font([&] {
        ++loads;
        return std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    });
    EXPECT_EQ(font.measuringFont(), nullptr);
    EXPECT_EQ(font.measuringFont(), nullptr);
    EXPECT_EQ(font.bytes().size(), 10u);
    EXPECT_EQ(loads, 1);
}

}  // namespace
