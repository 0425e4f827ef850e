#include "pdf/read/field_catalogue.h"

#include <gtest/gtest.h>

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
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] >>")
        .object(3, "<< /Type /Page " + pageEntries + " /Annots [" + annots + "] >>")
        .object(4, "<< /Fields [" + fields + "] >>");
    for (const auto& [number, body] : objects) b.object(number, body);
    return b.withXrefTable();
}

std::vector<FormField> fieldsOf(const std::string& bytes) {
    auto document = parsePdf(bytes);
    return collectFields(*document);
}

}  // namespace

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
    const Case cases[] = {
        {"/FT /Btn /Ff 49152", FieldKind::radio},     {"/FT /Btn /Ff 65536", FieldKind::push},
        {"/FT /Btn", FieldKind::checkbox},            {"/FT /Ch /Ff 131072", FieldKind::combo},
        {"/FT /Ch", FieldKind::list},                 {"/FT /Sig", FieldKind::signature},
        {"/FT /Tx /Ff 16781313", FieldKind::text},
    };
    for (const Case& c : cases) {
        auto fields = fieldsOf(formDocument("10 0 R", "", {{10, std::string("<< /T (f) ") + c.entries + " >>"}}));
        ASSERT_EQ(fields.size(), 1u) << c.entries;
        EXPECT_EQ(fields[0].kind, c.kind) << c.entries;
    }
    auto text = fieldsOf(formDocument("10 0 R", "", {{10, "<< /T (f) /FT /Tx /Ff 16781313 /MaxLen 5 /Q 2 >>"}}))[0];
    EXPECT_TRUE(text.readOnly);
    EXPECT_TRUE(text.multiline);
    EXPECT_TRUE(text.comb);
    EXPECT_EQ(text.maxLen, 5);
    EXPECT_EQ(text.quadding, 2);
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
}

TEST(FieldCatalogue, WidgetsStatesAndValues) {
    auto fields = fieldsOf(formDocument(
        "10 0 R 20 0 R 30 0 R 40 0 R", "11 0 R 12 0 R 21 0 R",
        {{10, "<< /T (radio) /FT /Btn /Ff 32768 /V /B /Kids [11 0 R 12 0 R] >>"},
         {11, "<< /Parent 10 0 R /Rect [0 0 10 10] /AP << /N << /A 13 0 R /Off 13 0 R >> >> >>"},
         {12, "<< /Parent 10 0 R /Rect [0 0 10 10] /F 2 /AP << /N << /Off 13 0 R /B 13 0 R /A 13 0 R >> >> >>"},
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
    EXPECT_EQ(check.widgets[0].dict, check.dict);  // field and widget merged
    EXPECT_TRUE(check.placements.empty());          // no page lists it
    const FormField& list = fields[2];
    EXPECT_EQ(list.options, (std::vector<std::string>{"Display 1", "Plain", "Name", ""}));
    EXPECT_EQ(list.value, "x");
    EXPECT_EQ(fields[3].value, "");
}

TEST(FieldCatalogue, Utf16Values) {
    auto fields = fieldsOf(formDocument("10 0 R", "", {{10, "<< /T <FEFF00E9> /FT /Tx /V <FEFF004A00F6> >>"}}));
    EXPECT_EQ(fields[0].fullName, "\xC3\xA9");
    EXPECT_EQ(fields[0].value, "J\xC3\xB6");
}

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
    auto turned = fieldsOf(formDocument("10 0 R", "10 0 R", {{10, widget}}, "/MediaBox [0 0 612 792] /Rotate 90"));
    const FieldPlacement& q = turned[0].placements[0];
    EXPECT_DOUBLE_EQ(q.left, 700);
    EXPECT_DOUBLE_EQ(q.top, 100);
    EXPECT_DOUBLE_EQ(q.width, 20);
    EXPECT_DOUBLE_EQ(q.height, 200);
}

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

TEST(FieldCatalogue, NoAcroFormNeedsNoPages) {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R >>").object(2, "<< /Type /Pages /Kids [] >>");
    auto document = parsePdf(b.withXrefTable());
    EXPECT_TRUE(collectFields(*document).empty());
    EXPECT_THROW(analyseDocument(b.bytes()), UserMessageError);
}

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
