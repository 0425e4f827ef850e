/*
 * Checks translate() and parseLanguageFile(). translate() looks up the exact key, or falls back to
 * a key where the first number in the text stands for {n}, and it fills placeholders from the
 * values given. parseLanguageFile() keeps only non-empty string members and yields an empty table
 * for anything that is not a JSON object.
 */
#include "ui/language/translation_table.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

const QString kUpdateKey = "Version {v} is ready (you have {cur}).";

TEST(TranslationTableTest, TranslatesThroughTheKeyOrFallsBackToEnglish) {
    const TranslationTable german = {
        {"Page {n}", "Seite {n}"},
        {"The file is larger than {n} MB.", "Die Datei ist größer als {n} MB."},
        {"Undo", "Rückgängig"},
        {kUpdateKey, "Version {v} ist bereit (Sie haben {cur})."},
    };
    struct Case {
        const TranslationTable* table;
        QString text;
        TranslationValues values;
        QString expected;
    };
    const TranslationTable english;
    // "Page 3" matches the key "Page {n}" and gives "Seite 3". "Page 3 of 4" has no such key, so
    // it comes back unchanged. When values are passed, only the exact key and placeholder filling
    // apply, and "{n} of {n}" fills every occurrence.
    const Case cases[] = {
        {&german, "Undo", {}, "Rückgängig"},
        {&german, "Redo", {}, "Redo"},
        {&german, "Page 3", {}, "Seite 3"},
        {&english, "Page 3", {}, "Page 3"},
        {&german, "The file is larger than 50 MB.", {}, "Die Datei ist größer als 50 MB."},
        // The number runs on through commas and points; only the first one counts.
        {&german, "Page 1,024.5", {}, "Seite 1,024.5"},
        {&german, "Page 3 of 4", {}, "Page 3 of 4"},
        // With values given there is no number lookup.
        {&german, "Page 3", {{"x", 1}}, "Page 3"},
        {&english,
         kUpdateKey,
         {{"v", "1.1.0"}, {"cur", "1.0.4"}},
         "Version 1.1.0 is ready (you have 1.0.4)."},
        {&german,
         kUpdateKey,
         {{"v", "1.1.0"}, {"cur", "1.0.4"}},
         "Version 1.1.0 ist bereit (Sie haben 1.0.4)."},
        {&english, "{n} of {n}", {{"n", 7}}, "7 of 7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translate(*c.table, c.text, c.values), c.expected) << c.text.toStdString();
}

TEST(TranslationTableTest, TakesOnlyNonEmptyStringMembers) {
    const TranslationTable table =
        parseLanguageFile(R"({"Undo": "Deshacer", "Page {n}": 3, "Save": "", "Clear": null, "Use": ["x"]})");
    EXPECT_EQ(table, (TranslationTable{{"Undo", "Deshacer"}}));
    // Empty text, a top-level array, truncated JSON and a bare string each give an empty table.
    for (const char* broken : {"", "[\"Undo\"]", "{\"Undo\": ", "\"Undo\""})
        EXPECT_TRUE(parseLanguageFile(broken).empty()) << broken;
}

}  // namespace
