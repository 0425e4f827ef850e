/*
 * Tests runSave, which turns a SaveRequest (document bytes, font, drawn records, field answers and
 * an optional lock) into a SaveResult of new bytes and user notes. Failures are reported as
 * UserMessageError. It also tests the pieces of the save directly: flattenFields queues widget
 * drawings into PageEdits, applyPageEdits writes them through a PdfUpdate, and appearancePlacement
 * computes the cm matrix that maps an appearance box onto a widget rectangle. Saved bytes are
 * parsed again and their fields, annotations and last content stream are inspected. Flattened
 * appearances are drawn under the names QkFx0, QkFx1 and so on.
 */
#include "pdf/write/save_pipeline.h"

#include <gtest/gtest.h>

#include <map>

#include "pdf/read/field_catalogue.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/read/pdf_scanner.h"
#include "pdf/read/stream_decoder.h"
#include "pdf/write/form_flattening.h"
#include "save_fixtures.h"

using namespace quillet;

namespace {

// The on state Yes uses stream 20 and Off uses stream 21.
constexpr const char* kCheckboxAppearances = "/AP << /N << /Yes 20 0 R /Off 21 0 R >> >>";

// A form on one page: a text field (10), a list box (11), a checkbox without
// AS (12), a hidden text field (13), a read-only field (14) and a push button
// (15); the AcroForm is object 5 or written directly in the catalog.
std::string formDocument(bool directAcroForm, const std::string& acroFormExtra = "") {
    // acroFormExtra is placed inside the dictionary, so tests can add entries such as XFA or
    // NeedAppearances.
    const std::string acroForm =
        "<< /Fields [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R] " + acroFormExtra + " >>";
    PdfBuilder b;
    // The page lists annotation 99, which is never defined, and does not list button 15.
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm " + (directAcroForm ? acroForm : "5 0 R") + " >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] >>")
        .object(
            3,
            "<< /Type /Page /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 99 0 R] >>")
        .object(5, acroForm)
        .object(10, "<< /T (name) /FT /Tx /Rect [50 700 150 720] /Subtype /Widget >>")
        .object(11, "<< /T (size) /FT /Ch /Opt [(S) (M) (L)] /Rect [50 600 150 640] /Subtype /Widget >>")
        .object(12, std::string("<< /T (agree) /FT /Btn /Rect [50 500 64 514] /Subtype /Widget ") +
                        kCheckboxAppearances + " >>")
        .object(13, "<< /T (secret) /FT /Tx /F 2 /Rect [50 400 150 420] /Subtype /Widget >>")
        .object(14, "<< /T (fixed) /FT /Tx /Ff 1 /Rect [50 300 150 320] /Subtype /Widget >>")
        .object(15, "<< /T (button) /FT /Btn /Ff 65536 >>")
        .stream(20, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 0 14 14 re f")
        .stream(21, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 0 14 14 re S");
    return b.withXrefTable();
}

// Only UserMessageError is caught; any other exception still fails the test.
std::string saveError(SaveRequest request) {
    try {
        runSave(request);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(no error)";
}

// AcroForm may be a reference or a direct dictionary; resolve handles both.
std::shared_ptr<PdfDict> acroFormOf(PdfDocument& document) {
    return asShared<PdfDict>(document.resolve(catalog(document)->get("AcroForm")));
}

// The save's stream is taken to be the last entry of the page's Contents array, decoded with
// references resolved in the same document.
std::string lastContentOfPage(PdfDocument& document, size_t pageIndex = 0) {
    auto contents = as<PdfArray>(pages(document)[pageIndex].dict->get("Contents"));
    auto stream = asShared<PdfStream>(document.resolve(contents->items.back()));
    return decodeStream(
        {*stream, [&](const PdfObjectPtr& v) { return document.resolve(v); }, kDefaultDecodeLimit});
}

}  // namespace

TEST(SavePipeline, ItemsAloneLeaveTheFormAlone) {
    const std::string original = formDocument(false, "/XFA 9 0 R");
    SaveRequest request = requestFor(original);
    request.records.push_back(MarkDraw{0, 10, 10, 14, MarkKind::check});
    SaveResult result = runSave(request);
    EXPECT_TRUE(result.notes.empty());
    // Drawing items alone leaves the original as an unchanged prefix.
    EXPECT_EQ(result.bytes.compare(0, original.size(), original), 0);
    auto saved = parsePdf(result.bytes);
    EXPECT_TRUE(acroFormOf(*saved)->has("XFA"));
    // Searching from original.size() looks only in the appended section.
    EXPECT_EQ(result.bytes.find("5 0 obj", original.size()), std::string::npos);  // not rewritten
}

TEST(SavePipeline, AnswersReplaceTheAcroForm) {
    SaveRequest request = requestFor(formDocument(false, "/XFA 9 0 R /NeedAppearances false"));
    request.answers.set("name", "Jane");
    request.answers.set("size", "M");
    request.answers.set("agree", "Yes");
    SaveResult result = runSave(request);
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_EQ(result.notes[0],
              "This form also had an XFA (dynamic) layer; it was removed so every viewer shows the answers "
              "you entered.");
    auto saved = parsePdf(result.bytes);
    auto acroForm = acroFormOf(*saved);
    EXPECT_FALSE(acroForm->has("XFA"));
    // NeedAppearances ends up true even though the input set it to false.
    EXPECT_TRUE(as<PdfBool>(acroForm->get("NeedAppearances"))->value);
    std::map<std::string, std::string> values;
    for (const auto& field : collectFields(*saved)) values[field.fullName] = field.value;
    EXPECT_EQ(values["name"], "Jane");
    EXPECT_EQ(values["size"], "M");
    EXPECT_EQ(values["agree"], "Yes");
}

TEST(SavePipeline, AnswerFailures) {
    struct Case {
        const char* name;
        const char* answer;
        const char* message;
    };
    // Names match exactly ("Name" is not "name"). Ff 1 is the read-only flag and Ff 65536 marks a
    // push button; both are refused. A choice answer must be one of Opt.
    const Case cases[] = {
        {"Name", "x", "The form has no field named \"Name\"."},
        {"fixed", "x", "The field \"fixed\" cannot be changed."},
        {"button", "x", "The field \"button\" cannot be changed."},
        {"size", "XL", "\"XL\" is not an option of \"size\"."},
    };
    for (const Case& c : cases) {
        SaveRequest request = requestFor(formDocument(false));
        request.answers.set(c.name, c.answer);
        EXPECT_EQ(saveError(request), c.message);
    }
    SaveRequest badFont = requestFor(formDocument(false));
    badFont.fontBytes = {1, 2, 3};
    EXPECT_EQ(saveError(badFont), "The font file is damaged.");
    SaveRequest notPdf = requestFor("hello");
    EXPECT_EQ(saveError(notPdf), "This file is not a PDF.");
}

// Both an indirect and a direct AcroForm are checked.
TEST(SavePipeline, LockFlattensEveryWidget) {
    for (bool direct : {false, true}) {
        SaveRequest request = requestFor(formDocument(direct, "/NeedAppearances true"));
        request.answers.set("name", "Jane");
        request.answers.set("size", "L");
        request.lock = true;
        SaveResult result = runSave(request);
        auto saved = parsePdf(result.bytes);
        auto acroForm = acroFormOf(*saved);
        EXPECT_TRUE(as<PdfArray>(acroForm->get("Fields"))->items.empty());
        EXPECT_FALSE(acroForm->has("NeedAppearances"));
        EXPECT_TRUE(collectFields(*saved).empty());
        // Widgets 10 to 14 go (13 hidden, 14 read-only but still flattened); the unknown 99 stays.
        auto annots = as<PdfArray>(pages(*saved)[0].dict->get("Annots"));
        ASSERT_EQ(annots->items.size(), 1u);
        EXPECT_EQ(as<PdfRef>(annots->items[0])->number, 99);
        const std::string content = lastContentOfPage(*saved);
        EXPECT_NE(content.find("/QkFx0 Do"), std::string::npos);  // name
        EXPECT_NE(content.find("/QkFx1 Do"), std::string::npos);  // size
        // agree has no AS, so its Off appearance (21) is drawn. Its 14 by 14 box matches its
        // rectangle, giving scale 1 at 50 500.
        EXPECT_NE(content.find("q 1 0 0 1 50 500 cm /QkFx2 Do Q"), std::string::npos)
            << content;                                       // agree: Off
        EXPECT_EQ(content.find("QkFx3"), std::string::npos);  // hidden and read-only without appearance
        auto xobjects =
            as<PdfDict>(saved->resolve(as<PdfDict>(pages(*saved)[0].dict->get("Resources"))->get("XObject")));
        // The drawn name refers to object 21 itself; the appearance is not copied.
        EXPECT_EQ(as<PdfRef>(xobjects->get("QkFx2"))->number, 21);
    }
}

TEST(SavePipeline, DirectAppearanceStreamsBecomeObjects) {
    // Only a program can make a stream that is not an object of its own, so
    // the widget is changed in the update before it is flattened.
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] >>")
        .object(3,
                "<< /Type /Page /MediaBox [0 0 612 792] /Annots [10 0 R] /Resources << /XObject << /QkFx0 4 "
                "0 R >> >> >>")
        .object(4, "<< >>")
        .object(10, "<< /T (t) /FT /Tx /Rect [50 700 150 720] >>");
    // The page already uses QkFx0, so the flattened appearance takes the next free name, QkFx1.
    SaveBench bench(b.withXrefTable());
    auto widget = asShared<PdfDict>(bench.document->getObject(10))->copy();
    auto box = std::make_shared<PdfDict>();
    // A 100 by 20 box matches the widget rectangle [50 700 150 720], so the expected placement has
    // scale 1.
    box->set("BBox",
             std::make_shared<PdfArray>(std::vector<PdfObjectPtr>{
                 std::make_shared<PdfNumber>(int64_t{0}), std::make_shared<PdfNumber>(int64_t{0}),
                 std::make_shared<PdfNumber>(int64_t{100}), std::make_shared<PdfNumber>(int64_t{20})}));
    auto normal = std::make_shared<PdfDict>();
    normal->set("N", std::make_shared<PdfStream>(box, "abc"));
    widget->set("AP", normal);
    bench.update.replaceObject(PdfRef(10, 0), widget);
    // Fields are collected from the parsed document, but flattening resolves through the update,
    // so it sees the replaced widget with its direct stream.
    flattenFields(bench.update, bench.edits, collectFields(*bench.document));
    bench.edits.applyPageEdits(bench.update, bench.font);
    auto saved = parsePdf(bench.update.write());
    EXPECT_NE(lastContentOfPage(*saved).find("q 1 0 0 1 50 700 cm /QkFx1 Do Q\n"), std::string::npos);
    auto resources = as<PdfDict>(pages(*saved)[0].dict->get("Resources"));
    auto placed = asShared<PdfStream>(saved->resolve(as<PdfDict>(resources->get("XObject"))->get("QkFx1")));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->data, "abc");
}

TEST(SavePipeline, AppearancePlacement) {
    PdfBuilder b;
    minimalPages(b);
    auto document = parsePdf(b.withXrefTable());
    PdfUpdate update(*document);
    auto stream = [](const std::string& dict) {
        PdfScanner scanner(dict);
        return PdfStream(asShared<PdfDict>(scanner.parseValue()), "");
    };
    auto rect = [](const std::string& text) {
        PdfScanner scanner(text);
        return scanner.parseValue();
    };
    // The 100 by 20 box fills the 100 by 20 rectangle: scale 1, moved to 50 700.
    EXPECT_EQ(appearancePlacement(update, rect("[50 700 150 720]"), stream("<< /BBox [0 0 100 20] >>")),
              "q 1 0 0 1 50 700 cm");
    // The reversed corners are normalised to 50..150 by 700..720. A 50 by 10 box needs scale 2 to
    // fill it.
    EXPECT_EQ(appearancePlacement(update, rect("[150 720 50 700]"), stream("<< /BBox [0 0 50 10] >>")),
              "q 2 0 0 2 50 700 cm");
    // The matrix turns the box into x -20..0 by y 0..100, which is 20 by 100 like the rectangle.
    // The shift is 0 - (-20) = 20. The matrix is not repeated in the result.
    EXPECT_EQ(appearancePlacement(update, rect("[0 0 20 100]"),
                                  stream("<< /BBox [0 0 100 20] /Matrix [0 1 -1 0 0 0] >>")),
              "q 1 0 0 1 20 0 cm");
    // With no BBox, a unit box is stretched to the 20 by 20 rectangle.
    EXPECT_EQ(appearancePlacement(update, rect("[10 10 30 30]"), stream("<< >>")), "q 20 0 0 20 10 10 cm");
    // A zero-size box keeps scale 1 and only shifts its corner 5 5 onto 10 10.
    EXPECT_EQ(appearancePlacement(update, rect("[10 10 30 30]"), stream("<< /BBox [5 5 5 5] >>")),
              "q 1 0 0 1 5 5 cm");
}

// A save that follows the open reuses the document and fields the open read;
// its copy is the one a save that reads the bytes itself writes.
TEST(SavePipeline, ReusingTheOpensReadingWritesTheSameCopy) {
    struct Case {
        const char* name;
        bool items, answers, lock;
    };
    for (const Case& c : {Case{"items", true, false, false}, Case{"answers", false, true, false},
                          Case{"everything", true, true, false}, Case{"locked", true, true, true}}) {
        SaveRequest request = requestFor(formDocument(false));
        if (c.items) request.records.push_back(TextDraw{0, 10, 10, "Jane Q. Public", 12});
        if (c.answers) {
            request.answers.set("name", "Jane");
            request.answers.set("agree", "Yes");
        }
        request.lock = c.lock;
        const SaveResult alone = runSave(request);

        // The document and fields come from the same bytes the request carries, as an open would
        // read them.
        auto document = std::shared_ptr<PdfDocument>(parsePdf(request.documentBytes));
        std::vector<FormField> fields = collectFields(*document);
        const ParsedDocument parsed{document, std::move(fields), {}};
        const SaveResult reusing = runSave(request, &parsed);
        EXPECT_EQ(reusing.bytes, alone.bytes) << c.name;
        EXPECT_EQ(reusing.notes, alone.notes) << c.name;
    }
}

TEST(SavePipeline, SameRequestSameBytes) {
    SaveRequest request = requestFor(formDocument(false));
    request.records.push_back(TextDraw{0, 10, 10, "Jane Q. Public", 12});
    request.answers.set("name", "Jane");
    // Two saves of the same request must match byte for byte, so nothing in the output varies
    // between runs.
    EXPECT_EQ(runSave(request).bytes, runSave(request).bytes);
}

TEST(SavePipeline, LockTakesEveryWidgetOffThePages) {
    // Fields lists nothing; widget 10 is a field only through its page, 11
    // has no kind and is no field at all, 12 is a link. The lock still draws
    // and removes both widgets, so no viewer offers them for filling.
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] >>")
        .object(3, "<< /Type /Page /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R] >>")
        .object(10, "<< /Type /Annot /Subtype /Widget /T (name) /FT /Tx /Rect [50 700 150 720] >>")
        .object(11, std::string("<< /Type /Annot /Subtype /Widget /T (box) /AS /Yes /Rect [50 500 64 514] ") +
                        kCheckboxAppearances + " >>")
        .object(12, "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] >>")
        .stream(20, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 0 14 14 re f")
        .stream(21, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 0 14 14 re S");
    SaveRequest request = requestFor(b.withXrefTable());
    request.answers.set("name", "Jane");
    request.lock = true;
    auto saved = parsePdf(runSave(request).bytes);
    EXPECT_TRUE(collectFields(*saved).empty());
    auto annots = as<PdfArray>(pages(*saved)[0].dict->get("Annots"));
    ASSERT_EQ(annots->items.size(), 1u);
    EXPECT_EQ(as<PdfRef>(annots->items[0])->number, 12);
    const std::string content = lastContentOfPage(*saved);
    EXPECT_NE(content.find("cm /QkFx0 Do Q"), std::string::npos) << content;
    EXPECT_NE(content.find("q 1 0 0 1 50 500 cm /QkFx1 Do Q"), std::string::npos) << content;
}

TEST(SavePipeline, LocksARadioOfManyButtons) {
    // Ff 49152 marks the field as a radio group that cannot be toggled off. Each of the 20000 kids
    // is drawn under its own name, so the last name is QkFx19999.
    constexpr int kButtons = 20000;
    PdfBuilder b;
    std::string kids;
    for (int i = 0; i < kButtons; ++i) kids += std::to_string(100 + i) + " 0 R ";
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] >>")
        .object(3, "<< /Type /Page /MediaBox [0 0 612 792] /Annots [" + kids + "] >>")
        .object(10, "<< /T (pick) /FT /Btn /Ff 49152 /Kids [" + kids + "] >>")
        .stream(20, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 0 14 14 re f");
    // Every kid's Off and on states share stream 20, and each on state name is B plus the kid's
    // index.
    for (int i = 0; i < kButtons; ++i)
        b.object(100 + i, "<< /Subtype /Widget /Parent 10 0 R /Rect [0 0 14 14] /AP << /N << /B" +
                              std::to_string(i) + " 20 0 R /Off 20 0 R >> >> >>");
    SaveRequest request = requestFor(b.withXrefTable());
    // B7 is the on state of the kid at index 7.
    request.answers.set("pick", "B7");
    request.lock = true;
    auto saved = parsePdf(runSave(request).bytes);
    const std::string content = lastContentOfPage(*saved);
    EXPECT_NE(content.find("/QkFx19999 Do"), std::string::npos);
    EXPECT_EQ(content.find("/QkFx20000 Do"), std::string::npos);
}

TEST(SavePipeline, LockTakesASharedWidgetOffEveryPage) {
    // Text widget 10 is listed by both pages (twice by the first), hidden
    // widget 11 by both, and the second page keeps its link 12.
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] >>")
        .object(3, "<< /Type /Page /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 10 0 R] >>")
        .object(4, "<< /Type /Page /MediaBox [0 0 612 792] /Annots [11 0 R 12 0 R 10 0 R] >>")
        .object(10, "<< /Type /Annot /Subtype /Widget /T (name) /FT /Tx /Rect [50 700 150 720] >>")
        .object(11, "<< /Type /Annot /Subtype /Widget /T (secret) /FT /Tx /F 2 /Rect [50 600 150 620] >>")
        .object(12, "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] >>");
    SaveRequest request = requestFor(b.withXrefTable());
    request.answers.set("name", "Jane");
    request.lock = true;
    auto saved = parsePdf(runSave(request).bytes);
    EXPECT_TRUE(collectFields(*saved).empty());
    std::vector<int64_t> kept;
    std::vector<int64_t> drawn;
    for (size_t page = 0; page < 2; ++page) {
        for (const auto& item : as<PdfArray>(pages(*saved)[page].dict->get("Annots"))->items)
            kept.push_back(as<PdfRef>(item)->number);
        const std::string content = lastContentOfPage(*saved, page);
        // Names restart per page, so each page draws its widget as QkFx0, even though page 3 lists
        // it twice.
        EXPECT_NE(content.find("q 1 0 0 1 50 700 cm /QkFx0 Do Q\n"), std::string::npos) << page << content;
        EXPECT_EQ(content.find("QkFx1"), std::string::npos)
            << "drawn once on a page, the hidden one not at all";
        auto resources = as<PdfDict>(pages(*saved)[page].dict->get("Resources"));
        drawn.push_back(as<PdfRef>(as<PdfDict>(resources->get("XObject"))->get("QkFx0"))->number);
    }
    EXPECT_EQ(kept, (std::vector<int64_t>{12}));
    // Both pages refer to the same object number for the filled text appearance.
    EXPECT_EQ(drawn[0], drawn[1]) << "both pages draw the one filled appearance";
}
