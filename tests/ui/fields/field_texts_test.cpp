// The texts a field's row is made of: its display name and its second line.
// The card's title, built in the interface's language, is walked in
// fields_panel_test.
#include <gtest/gtest.h>

#include "ui/fields/field_display_name.h"
#include "ui/fields/field_row.h"

using namespace quillet;

namespace {

// Only the part after the last dot is kept: underscores become spaces and the first character is
// capitalised. A trailing dot or an empty name gives an empty string. For example, "__x" becomes
// two spaces then x, with nothing to capitalise. A leading digit is kept as it is, and a character
// beyond the basic plane stays whole.
TEST(FieldTextsTest, DisplayNameIsTheLastPartWithSpacesAndACapital) {
    const struct {
        std::string fullName;
        QString shown;
    } cases[] = {
        {"form1[0].page1[0].first_name[0]", QStringLiteral("First name[0]")},
        {"client_name", QStringLiteral("Client name")},
        {"Already", QStringLiteral("Already")},
        {"a.b.", QString()},
        {"", QString()},
        {"__x", QStringLiteral("  x")},
        {"x.\u00e9t\u00e9_date", QStringLiteral("\u00c9t\u00e9 date")},
        {"9lives", QStringLiteral("9lives")},
        // A character beyond the basic plane stays whole.
        {"\U0001D41A_b", QStringLiteral("\U0001D41A b")},
    };
    for (const auto& c : cases) EXPECT_EQ(fieldDisplayName(c.fullName), c.shown) << c.fullName;
}

// A check box reads only Ticked or Not ticked, and Off counts as not ticked just as empty does. An
// empty text or radio value reads Empty. Line breaks become spaces, so the trailing newline gives
// a trailing space, and all other spaces are kept.
TEST(FieldTextsTest, SecondLineSaysTickedOrShowsTheValueOnOneLine) {
    const struct {
        FieldKind kind;
        std::string value;
        QString shown;
    } cases[] = {
        {FieldKind::checkbox, "", QStringLiteral("Not ticked")},
        {FieldKind::checkbox, "Yes", QStringLiteral("Ticked")},
        {FieldKind::checkbox, "Off", QStringLiteral("Not ticked")},
        {FieldKind::text, "", QStringLiteral("Empty")},
        {FieldKind::radio, "", QStringLiteral("Empty")},
        {FieldKind::combo, "Blue", QStringLiteral("Blue")},
        {FieldKind::text, "line one\nline two\n", QStringLiteral("line one line two ")},
        {FieldKind::text, " kept ", QStringLiteral(" kept ")},
    };
    for (const auto& c : cases) EXPECT_EQ(fieldRowDetail(c.kind, c.value), c.shown) << c.value;
}

// A label of only whitespace and line breaks falls back to the full name's last part. A real label
// is shown with each run of whitespace, \r\n included, folded into one space.
TEST(FieldTextsTest, TheFormsOwnLabelNamesTheFieldWhenItHasOne) {
    FormField field;
    field.fullName = "form1[0].p1[0].f1_01[0]";
    EXPECT_EQ(fieldDisplayName(field), QStringLiteral("F1 01[0]"));
    field.alternateName = " \n ";
    EXPECT_EQ(fieldDisplayName(field), QStringLiteral("F1 01[0]")) << "a blank label is no label";
    field.alternateName = "Line 1a.\r\nYour  first name";
    EXPECT_EQ(fieldDisplayName(field), QStringLiteral("Line 1a. Your first name")) << "on one line";
}

}  // namespace
