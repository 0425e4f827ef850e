/*
 * Tests for collectFields, which turns a parsed PDF's AcroForm tree and the widgets on its pages
 * into FormField records. Each test builds a small PDF with PdfBuilder, parses it with parsePdf
 * and checks the records. The checks cover full names joined along the parent chain, kinds from FT
 * and Ff, inherited flags, widgets, options and values, and placements in the page's displayed,
 * possibly rotated space. They also cover repeated names, rings, deep chains, damaged objects and
 * widgets that only page Annots reach. stateOfOption and widgetOfOption are checked against the
 * options that collectFields produces.
 */
#include "pdf/read/field_catalogue.h"

#include <gtest/gtest.h>

#include <array>

#include "errors/user_message_error.h"
#include "pdf/read/document_analysis.h"
#include "pdf/read/parse_pdf.h"
#include "pdf_builder.h"

using namespace quillet;

namespace {

// A one-page document (objects 1 to 3) whose AcroForm (object 4) lists the
// given Fields; the page's Annots and the further objects come from the caller.
std::string formDocument(const std::string& fields, const std::string& annots,
                         const std::vector<std::pair<int, std::string>>& objects,
                         const std::string& pageEntries = "/MediaBox [0 0 612 792]") {
    // The Pages node here has no MediaBox, so pageEntries on the page supplies it. The AcroForm is
    // the indirect object 4, unlike the inline dictionaries elsewhere.
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] >>")
        .object(3, "<< /Type /Page " + pageEntries + " /Annots [" + annots + "] >>")
        .object(4, "<< /Fields [" + fields + "] >>");
    // The caller's objects fill in everything that Fields and Annots refer to, widgets included.
    for (const auto& [number, body] : objects) b.object(number, body);
    return b.withXrefTable();
}

std::vector<FormField> fieldsOf(const std::string& bytes) {
    auto document = parsePdf(bytes);
    return collectFields(*document);
}

}  // namespace

// Object 10 has kids, so it yields no record of its own; its two terminal kids are named a.b and
// a.c. Object 13 has no T and gets an empty name. Object 14's empty T is left out of the join,
// giving "d" rather than ".d".
TEST(FieldCatalogue, NamesFromTheTree) {
    auto fields = fieldsOf(formDocument("10 0 R 13 0 R 14 0 R", "",
                                        {{10, "<< /T (a) /Kids [11 0 R 12 0 R] >>"},
                                         {11, "<< /T (b) /FT /Tx /Parent 10 0 R >>"},
                                         {12, "<< /T (c) /FT /Tx /Parent 10 0 R >>"},
                                         {13, "<< /FT /Tx >>"},
                                         {14, "<< /T () /Kids [15 0 R] >>"},
                                         {15, "<< /T (d) /FT /Tx /Parent 14 0 R >>"}}));
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].fullName, "a.b");
    EXPECT_EQ(fields[1].fullName, "a.c");
    EXPECT_EQ(fields[2].fullName, "");
    EXPECT_EQ(fields[3].fullName, "d");
}

TEST(FieldCatalogue, KindsAndFlags) {
    struct Case {
        const char* entries;
        FieldKind kind;
    };
    // Each Ff value here is paired with the kind it must produce, so the kind follows from FT and
    // those bits together.
    const Case cases[] = {
        {"/FT /Btn /Ff 49152", FieldKind::radio},
        {"/FT /Btn /Ff 65536", FieldKind::push},
        {"/FT /Btn", FieldKind::checkbox},
        {"/FT /Ch /Ff 131072", FieldKind::combo},
        {"/FT /Ch", FieldKind::list},
        {"/FT /Sig", FieldKind::signature},
        {"/FT /Tx /Ff 16781313", FieldKind::text},
    };
    for (const Case& c : cases) {
        auto fields =
            fieldsOf(formDocument("10 0 R", "", {{10, std::string("<< /T (f) ") + c.entries + " >>"}}));
        ASSERT_EQ(fields.size(), 1u) << c.entries;
        EXPECT_EQ(fields[0].kind, c.kind) << c.entries;
    }
    // The expectations show that 16781313 sets read-only, multiline and comb. MaxLen and Q come
    // through as read.
    auto text =
        fieldsOf(formDocument("10 0 R", "", {{10, "<< /T (f) /FT /Tx /Ff 16781313 /MaxLen 5 /Q 2 >>"}}))[0];
    EXPECT_TRUE(text.readOnly);
    EXPECT_TRUE(text.multiline);
    EXPECT_TRUE(text.comb);
    EXPECT_EQ(text.maxLen, 5);
    EXPECT_EQ(text.quadding, 2);
    EXPECT_FALSE(text.required);
    EXPECT_EQ(text.alternateName, "");
    // The same multiline and comb bits on a button do not set those text-only properties, and
    // maxLen stays unset.
    auto checkbox = fieldsOf(formDocument("10 0 R", "", {{10, "<< /T (f) /FT /Btn /Ff 16781312 >>"}}))[0];
    EXPECT_FALSE(checkbox.multiline);
    EXPECT_FALSE(checkbox.comb);
    EXPECT_FALSE(checkbox.maxLen);
    // An inherited FT counts; an unknown one gives no record.
    auto inherited = fieldsOf(formDocument("10 0 R 12 0 R", "",
                                           {{10, "<< /T (p) /FT /Ch /Ff 131072 /Kids [11 0 R] >>"},
                                            {11, "<< /T (k) /Parent 10 0 R >>"},
                                            {12, "<< /T (x) /FT /Unknown >>"}}));
    ASSERT_EQ(inherited.size(), 1u);
    EXPECT_EQ(inherited[0].fullName, "p.k");
    EXPECT_EQ(inherited[0].kind, FieldKind::combo);
    // Required is inherited with the other flags; the name people see (TU)
    // is the field's own, in UTF-16 too.
    auto labelled =
        fieldsOf(formDocument("10 0 R", "",
                              {{10, "<< /T (p) /FT /Tx /Ff 2 /TU (Parent label) /Kids [11 0 R] >>"},
                               {11, "<< /T (k) /Parent 10 0 R /TU <FEFF004E0061006D00E9> >>"}}));
    ASSERT_EQ(labelled.size(), 1u);
    EXPECT_TRUE(labelled[0].required);
    EXPECT_EQ(labelled[0].alternateName, "Nam\xC3\xA9");
}

// The radio's options are the on-state names in first-seen order across its widgets: widget 11
// gives A, widget 12 gives B, and Off is never an option. Widget 12's F 2 alone makes the field
// hidden.
TEST(FieldCatalogue, WidgetsStatesAndValues) {
    auto fields = fieldsOf(formDocument(
        "10 0 R 20 0 R 30 0 R 40 0 R", "11 0 R 12 0 R 21 0 R",
        {{10, "<< /T (radio) /FT /Btn /Ff 32768 /V /B /Kids [11 0 R 12 0 R] >>"},
         {11, "<< /Parent 10 0 R /Rect [0 0 10 10] /AP << /N << /A 13 0 R /Off 13 0 R >> >> >>"},
         {12,
          "<< /Parent 10 0 R /Rect [0 0 10 10] /F 2 /AP << /N << /Off 13 0 R /B 13 0 R /A 13 0 R >> >> >>"},
         {13, "<< >>"},
         {20, "<< /T (check) /FT /Btn /V /Off /Rect [0 0 5 5] /AP << /N << /Yes 13 0 R /Off 13 0 R >> >> >>"},
         {21, "<< /T (unused) >>"},
         {30, "<< /T (list) /FT /Ch /Opt [[(e1) (Display 1)] (Plain) /Name 7] /V [(x) (y)] >>"},
         {40, "<< /T (number) /FT /Tx /V 12 >>"}}));
    ASSERT_EQ(fields.size(), 4u);
    const FormField& radio = fields[0];
    EXPECT_EQ(radio.widgets.size(), 2u);
    EXPECT_EQ(radio.options, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(radio.value, "B");
    EXPECT_TRUE(radio.hidden);
    EXPECT_EQ(radio.placements.size(), 2u);
    const FormField& check = fields[1];
    EXPECT_EQ(check.options, (std::vector<std::string>{"Yes"}));
    EXPECT_EQ(check.value, "");
    ASSERT_EQ(check.widgets.size(), 1u);
    // Object 20 has no Kids, so the field dictionary is also its only widget.
    EXPECT_EQ(check.widgets[0].dict, check.dict);  // field and widget merged
    EXPECT_TRUE(check.placements.empty());         // no page lists it
    const FormField& list = fields[2];
    EXPECT_EQ(list.options, (std::vector<std::string>{"Display 1", "Plain", "Name", ""}));
    EXPECT_EQ(list.value, "x");
    EXPECT_EQ(fields[3].value, "");
}

// T and V both start with the FEFF mark, so both are decoded from UTF-16 to UTF-8.
TEST(FieldCatalogue, Utf16Values) {
    auto fields =
        fieldsOf(formDocument("10 0 R", "", {{10, "<< /T <FEFF00E9> /FT /Tx /V <FEFF004A00F6> >>"}}));
    EXPECT_EQ(fields[0].fullName, "\xC3\xA9");
    EXPECT_EQ(fields[0].value, "J\xC3\xB6");
}

// Placements are measured from the displayed page's top left. Upright, top is 792 minus the Rect
// top of 720, which gives 72, and the width is 300 minus 100.
TEST(FieldCatalogue, PlacementsInDisplayedSpace) {
    const std::string widget = "<< /T (w) /FT /Tx /Rect [100 700 300 720] >>";
    auto upright = fieldsOf(formDocument("10 0 R", "10 0 R", {{10, widget}}));
    ASSERT_EQ(upright[0].placements.size(), 1u);
    const FieldPlacement& p = upright[0].placements[0];
    EXPECT_EQ(p.pageIndex, 0u);
    EXPECT_DOUBLE_EQ(p.left, 100);
    EXPECT_DOUBLE_EQ(p.top, 72);
    EXPECT_DOUBLE_EQ(p.width, 200);
    EXPECT_DOUBLE_EQ(p.height, 20);
    // Turned 90 degrees, the Rect's bottom y of 700 becomes the left and its left x of 100 becomes
    // the top, while width and height swap to 20 and 200.
    auto turned =
        fieldsOf(formDocument("10 0 R", "10 0 R", {{10, widget}}, "/MediaBox [0 0 612 792] /Rotate 90"));
    const FieldPlacement& q = turned[0].placements[0];
    EXPECT_DOUBLE_EQ(q.left, 700);
    EXPECT_DOUBLE_EQ(q.top, 100);
    EXPECT_DOUBLE_EQ(q.width, 20);
    EXPECT_DOUBLE_EQ(q.height, 200);
}

// Page 4 takes its MediaBox from the Pages node. The second listing of widget 10 on the first page
// adds no placement, so the shared field gets one placement per page and keeps one widget.
TEST(FieldCatalogue, AWidgetOnSeveralPagesIsPlacedOnEach) {
    // Widget 10 is listed by both pages (twice by the first), the second page
    // turned; widget 11 by the second page alone.
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /MediaBox [0 0 612 792] >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /Annots [10 0 R 10 0 R] >>")
        .object(4, "<< /Type /Page /Parent 2 0 R /Rotate 90 /Annots [11 0 R 10 0 R] >>")
        .object(10, "<< /T (shared) /FT /Tx /Rect [100 700 300 720] >>")
        .object(11, "<< /T (own) /FT /Tx /Rect [100 700 300 720] >>");
    auto fields = fieldsOf(b.withXrefTable());
    ASSERT_EQ(fields.size(), 2u);
    ASSERT_EQ(fields[0].placements.size(), 2u);
    EXPECT_EQ(fields[0].widgets.size(), 1u);
    const FieldPlacement& first = fields[0].placements[0];
    const FieldPlacement& second = fields[0].placements[1];
    EXPECT_EQ(first.pageIndex, 0u);
    EXPECT_DOUBLE_EQ(first.left, 100);
    EXPECT_DOUBLE_EQ(first.top, 72);
    EXPECT_EQ(second.pageIndex, 1u);
    EXPECT_DOUBLE_EQ(second.left, 700);
    EXPECT_DOUBLE_EQ(second.top, 100);
    ASSERT_EQ(fields[1].placements.size(), 1u);
    EXPECT_EQ(fields[1].placements[0].pageIndex, 1u);
}

// Depth 34 lies past the limit, so the leaf gives no record. Object 50 is listed twice yet yields
// one field.
TEST(FieldCatalogue, RepeatsAndDepthLimit) {
    std::vector<std::pair<int, std::string>> objects;
    // A chain of 34 nested fields: the terminal one lies beyond the depth limit.
    for (int i = 0; i < 34; ++i)
        objects.push_back({10 + i, i == 33 ? "<< /T (leaf) /FT /Tx >>"
                                           : "<< /T (n) /Kids [" + std::to_string(11 + i) + " 0 R] >>"});
    objects.push_back({50, "<< /T (once) /FT /Tx >>"});
    auto fields = fieldsOf(formDocument("50 0 R 10 0 R 50 0 R", "", objects));
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].fullName, "once");
}

// collectFields returns empty without touching the empty page tree, while analyseDocument on the
// builder's bytes throws UserMessageError.
TEST(FieldCatalogue, NoAcroFormNeedsNoPages) {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R >>").object(2, "<< /Type /Pages /Kids [] >>");
    auto document = parsePdf(b.withXrefTable());
    EXPECT_TRUE(collectFields(*document).empty());
    EXPECT_THROW(analyseDocument(b.bytes()), UserMessageError);
}

// inheritedValue climbs Parent links until it finds the key, here DA two levels up. A Parent
// pointing at the absent object 99 ends the climb with nullptr rather than a throw.
TEST(FieldCatalogue, InheritedValueStopsAtMissingParents) {
    auto document = parsePdf(formDocument("10 0 R", "",
                                          {{10, "<< /T (a) /DA (/Helv 0 Tf) /Kids [11 0 R] >>"},
                                           {11, "<< /T (b) /Parent 10 0 R /Kids [12 0 R] >>"},
                                           {12, "<< /T (c) /Parent 11 0 R /FT /Tx >>"},
                                           {13, "<< /T (d) /Parent 99 0 R >>"}}));
    auto leaf = asShared<PdfDict>(document->getObject(12));
    EXPECT_EQ(as<PdfString>(inheritedValue(*document, leaf, "DA"))->bytes, "/Helv 0 Tf");
    EXPECT_EQ(inheritedValue(*document, asShared<PdfDict>(document->getObject(13)), "DA"), nullptr);
}

namespace {

std::vector<std::string> namesOf(const std::vector<FormField>& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.fullName);
    return names;
}

// A widget held without a reference shows as -1, so direct objects are told apart from numbered
// ones.
std::vector<int64_t> widgetNumbers(const FormField& field) {
    std::vector<int64_t> numbers;
    for (const auto& widget : field.widgets) numbers.push_back(widget.ref ? widget.ref->number : -1);
    return numbers;
}

// Both state sets share the empty object 90 for their appearances, so only the state names differ.
const std::string kStateA = "/AP << /N << /A 90 0 R /Off 90 0 R >> >>";
const std::string kStateB = "/AP << /N << /B 90 0 R /Off 90 0 R >> >>";

}  // namespace

// Each AcroForm variant leaves the Fields list unusable, so fields come from page Annots alone.
// Widget 12 has no kind and 14 is a Link, so both are skipped. Widgets 11 and 13 climb to parent
// 20 and form "pick". Its widgets follow Kids order, 11 then 13, even though Annots lists 13
// first.
TEST(FieldCatalogue, WidgetsTheFieldsDoNotReach) {
    const std::vector<std::pair<int, std::string>> objects = {
        {10, "<< /Subtype /Widget /T (name) /FT /Tx /Rect [0 0 10 10] >>"},
        {11, "<< /Subtype /Widget /Parent 20 0 R /Rect [0 0 10 10] " + kStateA + " >>"},
        {12, "<< /Subtype /Widget /T (nokind) /Rect [0 0 10 10] >>"},
        {13, "<< /Subtype /Widget /Parent 20 0 R /Rect [0 20 10 30] " + kStateB + " >>"},
        {14, "<< /Subtype /Link /T (link) /FT /Tx >>"},
        {20, "<< /T (pick) /FT /Btn /Ff 49152 /V /B /Kids [11 0 R 13 0 R] >>"},
        {90, "<< >>"}};
    // No Fields at all, a misspelt key, and a Fields array that is not an array:
    // every widget on the page is still a field, in Annots order.
    for (const std::string fieldsEntry : {"", "/Feilds [10 0 R]", "/Fields 10 0 R"}) {
        PdfBuilder b;
        b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << " + fieldsEntry + " >> >>")
            .object(2, "<< /Type /Pages /Kids [3 0 R] >>")
            .object(3,
                    "<< /Type /Page /MediaBox [0 0 612 792] /Annots [12 0 R 10 0 R 13 0 R 14 0 R 11 0 R] >>");
        for (const auto& [number, body] : objects) b.object(number, body);
        auto fields = fieldsOf(b.withXrefTable());
        ASSERT_EQ(namesOf(fields), (std::vector<std::string>{"name", "pick"})) << fieldsEntry;
        EXPECT_EQ(widgetNumbers(fields[1]), (std::vector<int64_t>{11, 13}));
        EXPECT_EQ(fields[1].options, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(fields[1].value, "B");
        EXPECT_EQ(fields[1].placements.size(), 2u);
    }
    // A parent that lists one of its two widgets: the other joins it.
    auto partial = fieldsOf(formDocument("20 0 R", "11 0 R 13 0 R",
                                         {{11, objects[1].second},
                                          {13, objects[3].second},
                                          {20, "<< /T (pick) /FT /Btn /Ff 49152 /Kids [11 0 R] >>"},
                                          {90, "<< >>"}}));
    ASSERT_EQ(namesOf(partial), (std::vector<std::string>{"pick"}));
    EXPECT_EQ(widgetNumbers(partial[0]), (std::vector<int64_t>{11, 13}));
    EXPECT_EQ(partial[0].options, (std::vector<std::string>{"A", "B"}));
}

// Widget 10 climbs to 11, then 12, then back to 11. The climb stops at the repeat, and the name is
// read down the chain as back.loop. Widget 30's chain of 34 parents stays out, and 70's non-name
// FT drops only 70.
TEST(FieldCatalogue, UnreachedWidgetsKeepTheLimits) {
    // A ring of parents ends the climb; a chain longer than the depth limit stays out.
    std::vector<std::pair<int, std::string>> objects = {
        {10, "<< /Subtype /Widget /Parent 11 0 R /Rect [0 0 10 10] >>"},
        {11, "<< /T (loop) /FT /Tx /Parent 12 0 R >>"},
        {12, "<< /T (back) /Parent 11 0 R >>"},
    };
    for (int i = 0; i < 34; ++i)
        objects.push_back({30 + i, i == 0 ? "<< /Subtype /Widget /FT /Tx /T (deep) /Parent 31 0 R >>"
                                          : "<< /T (n) /Parent " + std::to_string(31 + i) + " 0 R >>"});
    // A damaged widget that Fields does not list leaves only itself out.
    objects.push_back({70, "<< /Subtype /Widget /T (bad) /FT 5 /Rect [0 0 10 10] >>"});
    auto fields = fieldsOf(formDocument("", "70 0 R 10 0 R 30 0 R", objects));
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].fullName, "back.loop");
    EXPECT_EQ(widgetNumbers(fields[0]), (std::vector<int64_t>{10}));
}

// Fields lists the widgets rather than their parent 10, yet the name, kind, value and options come
// from 10. Kid 21 repeats City without a Parent, and that yields one City field rather than
// City.City.
TEST(FieldCatalogue, NamesComeFromTheParentChain) {
    auto fields = fieldsOf(formDocument(
        // Fields names the widgets of a radio parent that lists no Kids, and a
        // parent whose kid repeats the parent's name but has no Parent.
        "11 0 R 12 0 R 20 0 R", "11 0 R 12 0 R 21 0 R",
        {{10, "<< /T (Group1) /FT /Btn /Ff 49152 /V /B >>"},
         {11, "<< /Subtype /Widget /Parent 10 0 R /Rect [0 0 10 10] " + kStateA + " >>"},
         {12, "<< /Subtype /Widget /Parent 10 0 R /Rect [0 20 10 30] " + kStateB + " >>"},
         {20, "<< /T (City) /FT /Tx /Kids [21 0 R] >>"},
         {21, "<< /T (City) /FT /Tx /Subtype /Widget /Rect [0 40 10 50] >>"},
         {90, "<< >>"}}));
    ASSERT_EQ(namesOf(fields), (std::vector<std::string>{"Group1", "City"}));
    EXPECT_EQ(fields[0].kind, FieldKind::radio);
    EXPECT_EQ(fields[0].options, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(fields[0].value, "B");
    // The named parent is an object of the field too: it takes the answer.
    ASSERT_EQ(fields[0].objects.size(), 3u);
    EXPECT_EQ(fields[0].objects[1].ref->number, 10);
    EXPECT_TRUE(fields[0].objects[1].widgets.empty());
    EXPECT_EQ(widgetNumbers(fields[0]), (std::vector<int64_t>{11, 12}));
    EXPECT_EQ(fields[0].placements.size(), 2u);
}

// Objects sharing a full name merge in Fields order. The value and ref come from the first object,
// and widgets from all. Object 11's F 2 makes email hidden. When kinds disagree, as with mixed,
// the first kind stays and the field becomes read-only.
TEST(FieldCatalogue, ObjectsOfOneNameAreOneField) {
    auto fields =
        fieldsOf(formDocument("10 0 R 11 0 R 20 0 R 21 0 R 30 0 R 31 0 R", "10 0 R 11 0 R 22 0 R 23 0 R",
                              {{10, "<< /T (email) /FT /Tx /V (a@b.c) /Rect [0 0 10 10] >>"},
                               {11, "<< /T (email) /FT /Tx /V (old) /F 2 /Rect [0 20 10 30] >>"},
                               {20, "<< /T (choice) /FT /Btn /Ff 49152 /V /A /Kids [22 0 R] >>"},
                               {21, "<< /T (choice) /FT /Btn /Ff 49152 /V /B /Kids [23 0 R] >>"},
                               {22, "<< /Parent 20 0 R /Rect [0 0 10 10] /AS /A " + kStateA + " >>"},
                               {23, "<< /Parent 21 0 R /Rect [0 0 10 10] /AS /B " + kStateB + " >>"},
                               {30, "<< /T (mixed) /FT /Tx >>"},
                               {31, "<< /T (mixed) /FT /Btn >>"},
                               {90, "<< >>"}}));
    ASSERT_EQ(namesOf(fields), (std::vector<std::string>{"email", "choice", "mixed"}));
    const FormField& email = fields[0];
    EXPECT_EQ(email.value, "a@b.c");
    EXPECT_TRUE(email.hidden);
    EXPECT_FALSE(email.readOnly);
    EXPECT_EQ(widgetNumbers(email), (std::vector<int64_t>{10, 11}));
    EXPECT_EQ(email.placements.size(), 2u);
    ASSERT_EQ(email.objects.size(), 2u);
    EXPECT_EQ(email.objects[1].ref->number, 11);
    const FormField& choice = fields[1];
    EXPECT_EQ(choice.ref->number, 20);
    EXPECT_EQ(choice.options, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(choice.value, "A");
    EXPECT_EQ(widgetNumbers(choice), (std::vector<int64_t>{22, 23}));
    EXPECT_EQ(fields[2].kind, FieldKind::text);
    EXPECT_TRUE(fields[2].readOnly);  // the kinds disagree
}

// Kid 12 has its own T and becomes size.other. Unnamed 14 has no Parent and passes its widget 15
// up to size as option C. Its named kid 16 climbs no further than 14 and is plain "deeper".
TEST(FieldCatalogue, NamedKidsBesideUnnamedWidgets) {
    auto fields =
        fieldsOf(formDocument("10 0 R", "11 0 R 12 0 R 13 0 R 15 0 R",
                              {{10, "<< /T (size) /FT /Btn /Ff 49152 /Kids [11 0 R 12 0 R 13 0 R 14 0 R] >>"},
                               {11, "<< /Parent 10 0 R /Rect [0 0 10 10] " + kStateA + " >>"},
                               {12, "<< /Parent 10 0 R /T (other) /FT /Tx /Rect [0 20 10 30] >>"},
                               {13, "<< /Parent 10 0 R /Rect [0 40 10 50] " + kStateB + " >>"},
                               // An unnamed kid with kids of its own (and no Parent) stands for them.
                               {14, "<< /Kids [15 0 R 16 0 R] >>"},
                               {15, "<< /Parent 14 0 R /Rect [0 60 10 70] /AP << /N << /C 90 0 R >> >> >>"},
                               {16, "<< /Parent 14 0 R /T (deeper) /FT /Tx >>"},
                               {90, "<< >>"}}));
    ASSERT_EQ(namesOf(fields), (std::vector<std::string>{"size", "size.other", "deeper"}));
    EXPECT_EQ(widgetNumbers(fields[0]), (std::vector<int64_t>{11, 13, 15}));
    EXPECT_EQ(fields[0].options, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(widgetNumbers(fields[1]), (std::vector<int64_t>{12}));
}

// Three widgets with a three-label Opt: the labels become options, and repeated labels get
// numbered suffixes. optionStates keeps each option's state, and the value /1 shows as its label.
// stateOfOption accepts labels, not state names.
TEST(FieldCatalogue, ButtonOptionsAreTheirOptLabels) {
    const std::string kids = "/Kids [11 0 R 12 0 R 13 0 R]";
    const std::vector<std::pair<int, std::string>> widgets = {
        {11, "<< /Parent 10 0 R /AP << /N << /0 90 0 R /Off 90 0 R >> >> >>"},
        {12, "<< /Parent 10 0 R /AP << /N << /1 90 0 R /Off 90 0 R >> >> >>"},
        {13, "<< /Parent 10 0 R /AP << /N << /2 90 0 R /Off 90 0 R >> >> >>"},
        {90, "<< >>"}};
    auto with = [&](const std::string& entries) {
        auto objects = widgets;
        objects.push_back({10, "<< /T (rocket) /FT /Btn /Ff 49152 " + entries + " " + kids + " >>"});
        return fieldsOf(formDocument("10 0 R", "", objects)).at(0);
    };
    FormField labelled = with("/V /1 /Opt [(Falcon) <FEFF00E9> (Falcon)]");
    EXPECT_EQ(labelled.options, (std::vector<std::string>{"Falcon (1)", "\xC3\xA9", "Falcon (2)"}));
    EXPECT_EQ(labelled.optionStates, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(labelled.value, "\xC3\xA9");
    EXPECT_EQ(stateOfOption(labelled, "\xC3\xA9"), "1");
    EXPECT_EQ(stateOfOption(labelled, "1"), std::nullopt);
    // An Opt that does not give one label per widget is not used.
    FormField unlabelled = with("/V /2 /Opt [(Falcon) (Saturn)]");
    EXPECT_EQ(unlabelled.options, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(unlabelled.optionStates.empty());
    EXPECT_EQ(unlabelled.value, "2");
    EXPECT_EQ(stateOfOption(unlabelled, "2"), "2");
}

namespace {

// A radio group "pick" of three widgets, each with an Opt label.
struct LabelledWidgetsCase {
    const char* opt;
    // An empty state gives a widget only an Off appearance. shown is written as the widget's AS.
    std::array<const char*, 3> states, shown;  // each widget's on-state ("" for none) and /AS
    const char* value;
    std::vector<std::string> options;  // the options expected, and the one chosen
    std::string chosen;
};

FormField labelledWidgetsField(const LabelledWidgetsCase& c) {
    std::vector<std::pair<int, std::string>> objects = {
        {10, std::string("<< /T (pick) /FT /Btn /Ff 49152 /V ") + c.value + " /Opt [" + c.opt +
                 "] /Kids [11 0 R 12 0 R 13 0 R] >>"},
        {90, "<< >>"}};
    for (int i = 0; i < 3; ++i) {
        // Testing the first character tells an empty state apart, so such a widget gets only the
        // Off entry.
        const std::string on = *c.states[i] ? std::string("/") + c.states[i] + " 90 0 R " : "";
        objects.push_back({11 + i, "<< /Parent 10 0 R /AS /" + std::string(c.shown[i]) + " /AP << /N << " +
                                       on + "/Off 90 0 R >> >> >>"});
    }
    return fieldsOf(formDocument("10 0 R", "", objects)).at(0);
}

}  // namespace

// Option i must map to widget i and to state i, which holds because each case lists its options in
// widget order.
TEST(FieldCatalogue, EachLabelledWidgetIsAnOptionOfItsOwn) {
    // Three widgets with an Opt label each; the states, the shown states and
    // the value vary.
    using Case = LabelledWidgetsCase;
    const Case cases[] = {
        {"(Type) (Type) (Other)",
         {"0", "1", "2"},
         {"Off", "1", "Off"},
         "/1",
         {"Type (1)", "Type (2)", "Other"},
         "Type (2)"},
        // Empty labels are the state names.
        {"() () ()", {"a", "b", "c"}, {"Off", "Off", "c"}, "/c", {"a", "b", "c"}, "c"},
        // A numbered label the form already has is skipped.
        {"(A (1)) (A) (A)",
         {"0", "1", "2"},
         {"Off", "Off", "Off"},
         "/0",
         {"A (1)", "A (2)", "A (3)"},
         "A (1)"},
        // A state name standing for an empty label may repeat a label; a
        // widget without an on-state is no option.
        {"(1) () (Never)", {"0", "1", ""}, {"Off", "Off", "Off"}, "/Off", {"1 (1)", "1 (2)"}, ""},
        // Widgets of one state: the value is the option whose widget shows it.
        {"(Yes) (Yes) (No)",
         {"Yes", "Yes", "No"},
         {"Off", "Yes", "Off"},
         "/Yes",
         {"Yes (1)", "Yes (2)", "No"},
         "Yes (2)"},
        {"(Yes) (Yes) (No)",
         {"Yes", "Yes", "No"},
         {"Off", "Off", "Off"},
         "/Yes",
         {"Yes (1)", "Yes (2)", "No"},
         "Yes (1)"},
    };
    for (const Case& c : cases) {
        FormField field = labelledWidgetsField(c);
        EXPECT_EQ(field.options, c.options) << c.opt;
        EXPECT_EQ(field.value, c.chosen) << c.opt;
        for (size_t i = 0; i < field.options.size(); ++i) {
            EXPECT_EQ(stateOfOption(field, field.options[i]), c.states[i]) << c.opt << " " << i;
            ASSERT_EQ(widgetOfOption(field, i), field.widgets.at(i).dict.get()) << c.opt << " " << i;
        }
    }
}

// The two pick objects merge, and their single Type labels are numbered across the merged field.
// The box checkbox has no Opt, so its shared Yes state appears once and no option is tied to a
// widget.
TEST(FieldCatalogue, OptionsOfOneNameJoinedThenToldApart) {
    // Two objects named "pick", each labelling its one widget "Type"; a
    // checkbox without Opt whose two widgets share a state keeps it once.
    auto fields =
        fieldsOf(formDocument("10 0 R 11 0 R 12 0 R", "",
                              {{10, "<< /T (pick) /FT /Btn /Ff 49152 /Opt [(Type)] /Kids [20 0 R] >>"},
                               {11, "<< /T (pick) /FT /Btn /Ff 49152 /Opt [(Type)] /V /1 /Kids [21 0 R] >>"},
                               {12, "<< /T (box) /FT /Btn /Kids [22 0 R 23 0 R] >>"},
                               {20, "<< /Parent 10 0 R /AP << /N << /0 90 0 R /Off 90 0 R >> >> >>"},
                               {21, "<< /Parent 11 0 R /AS /1 /AP << /N << /1 90 0 R /Off 90 0 R >> >> >>"},
                               {22, "<< /Parent 12 0 R /AP << /N << /Yes 90 0 R /Off 90 0 R >> >> >>"},
                               {23, "<< /Parent 12 0 R /AP << /N << /Yes 90 0 R /Off 90 0 R >> >> >>"},
                               {90, "<< >>"}}));
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].options, (std::vector<std::string>{"Type (1)", "Type (2)"}));
    EXPECT_EQ(fields[0].optionStates, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(widgetOfOption(fields[0], 1), fields[0].widgets.at(1).dict.get());
    EXPECT_EQ(fields[1].options, (std::vector<std::string>{"Yes"}));
    EXPECT_TRUE(fields[1].optionWidgets.empty());
    EXPECT_EQ(widgetOfOption(fields[1], 0), nullptr);
}

// Eighty thousand states on one widget all become options in order, ending with S79999. Off, at
// the end, is not one.
TEST(FieldCatalogue, ManyAppearanceStatesReadInOnePass) {
    constexpr int kStates = 80000;
    std::string states;
    for (int i = 0; i < kStates; ++i) states += "/S" + std::to_string(i) + " 90 0 R ";
    auto fields = fieldsOf(formDocument(
        "10 0 R", "10 0 R",
        {{10, "<< /T (box) /FT /Btn /Rect [0 0 10 10] /AP << /N << " + states + "/Off 90 0 R >> >> >>"},
         {90, "<< >>"}}));
    ASSERT_EQ(fields.at(0).options.size(), static_cast<size_t>(kStates));
    EXPECT_EQ(fields[0].options.back(), "S79999");
}
