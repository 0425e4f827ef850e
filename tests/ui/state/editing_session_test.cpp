/*
 * Exercises EditingSession once a document is open: how items are sized and kept on the page,
 * which items are refused, undo snapshots, resizing rules, text edits, form answers, page moves
 * and change notifications. Most tests open the fixture's one-page A4 document of 595 by 842
 * points, with y growing downward, and read item geometry back through items(). ChangeCounter
 * counts changed signals so a test can check that an operation notifies exactly once or not at
 * all.
 */
#include "ui/state/editing_session.h"

#include <gtest/gtest.h>

#include "errors/user_message_error.h"
#include "session_test_support.h"

using namespace quillet;
using testing_support::ChangeCounter;
using testing_support::drawingWithAspect;
using testing_support::SessionFixture;

namespace {

// Expects exactly one placed item and returns the last one.
const PlacedItem& only(const EditingSession& session) {
    EXPECT_EQ(session.items().size(), 1u);
    return session.items().back();
}

// Drawings are centred on the tap at a preferred width, 150 for signatures and 60 for initials,
// with the height taken from the drawing's width-to-height aspect.
TEST(EditingSessionTest, PlacesDrawingsAtTheirPreferredWidthWithinThePage) {
    struct Case {
        ItemKind kind;
        double aspect;
        double width, height;
    };
    const Case cases[] = {
        {ItemKind::signature, 5, 150, 30},
        // Too high for 0.3 of 842 points: capped at 252.6, the width follows.
        {ItemKind::signature, 0.5, 126.3, 252.6},
        {ItemKind::initials, 2, 60, 30},
    };
    for (const Case& c : cases) {
        SessionFixture fixture;
        fixture.openA4();
        fixture.session.setDrawing(c.kind, drawingWithAspect(c.aspect), false);
        ASSERT_TRUE(fixture.session.addItem(c.kind, 300, 400));
        const PlacedItem& item = only(fixture.session);
        EXPECT_NEAR(item.width, c.width, 1e-9) << c.aspect;
        EXPECT_NEAR(item.height, c.height, 1e-9) << c.aspect;
        // x = 300 − width / 2 shows the item is centred horizontally on the tap.
        EXPECT_NEAR(item.x, 300 - c.width / 2, 1e-9);
        EXPECT_TRUE(item.ink);
    }
}

// Each refusal returns false without adding an item, pushing an undo snapshot or notifying.
TEST(EditingSessionTest, RefusesItemsItCannotMake) {
    SessionFixture fixture;
    EXPECT_FALSE(fixture.session.addItem(ItemKind::check, 10, 10)) << "no document";
    fixture.openA4();
    ChangeCounter changes(&fixture.session);
    EXPECT_FALSE(fixture.session.addItem(ItemKind::signature, 10, 10)) << "no signature drawn";
    EXPECT_FALSE(fixture.session.addItem(ItemKind::initials, 10, 10)) << "no initials drawn";
    EXPECT_FALSE(fixture.session.addItem(ItemKind::image, 10, 10)) << "no pixels";
    auto pixels = std::make_shared<const std::vector<std::uint8_t>>(4, 0);
    // Pixels are present but the width is 0, so the picture has no proportions and is refused.
    EXPECT_FALSE(fixture.session.addItem(ItemKind::image, 10, 10, {pixels, 0, 1}));
    EXPECT_TRUE(fixture.session.items().empty());
    EXPECT_FALSE(fixture.session.canUndo());
    EXPECT_EQ(changes.take(), 0);
}

TEST(EditingSessionTest, PicturesFollowTheirPixelProportions) {
    SessionFixture fixture;
    fixture.openA4();
    auto pixels = std::make_shared<const std::vector<std::uint8_t>>(200 * 50 * 4, 0);
    ASSERT_TRUE(fixture.session.addItem(ItemKind::image, 300, 400, {pixels, 200, 50}));
    EXPECT_DOUBLE_EQ(only(fixture.session).width, 150);
    EXPECT_DOUBLE_EQ(only(fixture.session).height, 37.5);
    EXPECT_EQ(only(fixture.session).imageWidth, 200);
}

// Marks are 14 by 14, centred on the tap, then pushed back inside the page: a tap at x 3 gives −4,
// clamped to 0, and a tap at the far corner 595, 842 gives 581, 828.
TEST(EditingSessionTest, KeepsMarksOnThePageAtItsEdges) {
    struct Case {
        double tapX, tapY, x, y;
    };
    const Case cases[] = {{3, 400, 0, 393}, {595, 842, 581, 828}, {-50, -50, 0, 0}};
    for (const Case& c : cases) {
        SessionFixture fixture;
        fixture.openA4();
        ASSERT_TRUE(fixture.session.addItem(ItemKind::check, c.tapX, c.tapY));
        EXPECT_DOUBLE_EQ(only(fixture.session).x, c.x);
        EXPECT_DOUBLE_EQ(only(fixture.session).y, c.y);
        EXPECT_DOUBLE_EQ(only(fixture.session).width, 14);
    }
}

// A check mark leaves its tool armed for the next tap and is selected, while placing a date
// disarms the tool.
TEST(EditingSessionTest, MarksStayArmedAndOtherItemsDisarm) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    session.armTool(ItemKind::check);
    ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    EXPECT_EQ(session.armedKind(), ItemKind::check);
    EXPECT_EQ(session.selectedItemId(), session.items().back().id);

    session.armTool(ItemKind::date);
    ASSERT_TRUE(session.addItem(ItemKind::date, 100, 200));
    EXPECT_EQ(session.armedKind(), std::nullopt);
    // Dates use the long style and the fixture's fixed calendar date.
    EXPECT_EQ(session.items().back().text, formatDate(DateStyle::long_, {2026, 3, 9}));

    session.armTool(ItemKind::cross);
    session.armTool(ItemKind::cross);
    EXPECT_EQ(session.armedKind(), std::nullopt) << "arming the armed kind again disarms";
}

// New text reads Text at 12 points and its box is the font's own measurement of that string, so
// the item's size depends on the real font file.
TEST(EditingSessionTest, TextItemsAreMeasuredWithTheFont) {
    SessionFixture fixture;
    fixture.openA4();
    ASSERT_TRUE(fixture.session.addItem(ItemKind::text, 300, 400));
    const PlacedItem& item = only(fixture.session);
    EXPECT_EQ(item.text, "Text");
    EXPECT_DOUBLE_EQ(item.fontSize, 12);
    const TextBoxSize box = measureTextItem(*fixture.session.editorFont().measuringFont(), u"Text", 12);
    EXPECT_DOUBLE_EQ(item.width, box.width);
    EXPECT_DOUBLE_EQ(item.height, box.height);
}

// The font loader throws, so text and date items are refused and leave no undo snapshot.
TEST(EditingSessionTest, AFontThatCannotBeLoadedAddsNoTextItem) {
    auto engine = std::make_shared<testing_support::FakeEngine>();
    EditingSession session(testing_support::servicesWithoutFont(engine));
    testing_support::awaitFuture(
        session.openDocument(FileBytes(testing_support::a4Page()), "a.pdf", std::nullopt));
    ASSERT_TRUE(session.document());
    EXPECT_FALSE(session.addItem(ItemKind::text, 10, 10));
    EXPECT_FALSE(session.addItem(ItemKind::date, 10, 10));
    EXPECT_TRUE(session.items().empty());
    EXPECT_FALSE(session.canUndo());
    EXPECT_TRUE(session.addItem(ItemKind::check, 10, 10)) << "marks need no font";
}

// Each of the 101 adds pushes a snapshot onto a stack capped at kMaxUndoSnapshots; the test
// expects 100 undos, after which one mark remains.
TEST(EditingSessionTest, TheHundredAndFirstSnapshotDropsTheFirst) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    for (int i = 0; i < 101; ++i) ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    EXPECT_EQ(session.undoStack().size(), kMaxUndoSnapshots);
    int undos = 0;
    while (session.canUndo()) {
        session.undo();
        ++undos;
    }
    EXPECT_EQ(undos, 100);
    EXPECT_EQ(session.items().size(), 1u) << "the snapshot before the first mark is gone";
}

// Deleting the selected item clears the selection, and undo restores the item list but not the
// selection, even though the item was selected before it was deleted.
TEST(EditingSessionTest, UndoBringsBackADeletedItemWithoutSelectingIt) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    ASSERT_TRUE(session.addItem(ItemKind::cross, 100, 100));
    const int64_t id = session.items().back().id;
    ASSERT_EQ(session.selectedItemId(), id);
    session.deleteItem(id);
    EXPECT_EQ(session.selectedItemId(), std::nullopt);
    session.undo();
    ASSERT_EQ(session.items().size(), 1u);
    EXPECT_EQ(session.items().back().id, id);
    EXPECT_EQ(session.selectedItemId(), std::nullopt);
    session.selectItem(id);
    session.undo();  // back to before the cross was placed
    EXPECT_TRUE(session.items().empty());
    EXPECT_EQ(session.selectedItemId(), std::nullopt);
}

// Text resizing scales the font by new width over old width: ×5 takes 12 to 60, another ×5 stops
// at 72, a width of 0 still shrinks by only 0.2 to 14.4, and the next 0.2 step would give 2.88, so
// the font stops at 6.
TEST(EditingSessionTest, ResizingTextScalesItsFontWithinLimits) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    ASSERT_TRUE(session.addItem(ItemKind::text, 100, 100));
    const int64_t id = session.items().back().id;
    session.resizeItem(id, session.items().back().width * 5);
    EXPECT_DOUBLE_EQ(session.items().back().fontSize, 60);
    session.resizeItem(id, session.items().back().width * 5);
    EXPECT_DOUBLE_EQ(session.items().back().fontSize, 72);
    session.resizeItem(id, 0);
    EXPECT_NEAR(session.items().back().fontSize, 72 * 0.2, 1e-9);
    session.resizeItem(id, 0);
    EXPECT_DOUBLE_EQ(session.items().back().fontSize, 6);
}

// Against the right edge there is no room to grow, so a doubled width, which would mean 24 points,
// yields a smaller font that still fits, never below 6.
TEST(EditingSessionTest, ResizingTextNearTheEdgeShrinksTheFontButNotBelowSix) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    ASSERT_TRUE(session.addItem(ItemKind::text, 100, 100));
    const int64_t id = session.items().back().id;
    const PlacedItem before = session.items().back();
    session.moveItem(id, 595, 0);  // against the right edge
    const double x = session.items().back().x;
    EXPECT_DOUBLE_EQ(x, 595 - before.width);
    session.resizeItem(id, before.width * 2);
    const PlacedItem& grown = session.items().back();
    EXPECT_LT(grown.fontSize, 24);
    EXPECT_GE(grown.fontSize, 6);
    EXPECT_LE(grown.x + grown.width, 595 + 1e-3);
    EXPECT_DOUBLE_EQ(grown.x, x) << "resizing never moves the item";

    session.moveItem(id, 595, 0);
    session.resizeItem(id, 1000);
    EXPECT_GE(session.items().back().fontSize, 6);
}

// Other items keep width over height: a width of 2 is raised to 8, giving 1.6 high at aspect 5,
// and 1000 is cut to the 370 points between x 225 and the right edge.
TEST(EditingSessionTest, ResizingOtherItemsKeepsTheirAspectAndRoom) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    session.setDrawing(ItemKind::signature, drawingWithAspect(5), false);
    ASSERT_TRUE(session.addItem(ItemKind::signature, 300, 400));  // 150 × 30 at (225, 385)
    const int64_t id = session.items().back().id;

    session.resizeItem(id, 2);
    EXPECT_DOUBLE_EQ(session.items().back().width, 8);
    EXPECT_DOUBLE_EQ(session.items().back().height, 1.6);
    session.resizeItem(id, 1000);
    EXPECT_DOUBLE_EQ(session.items().back().width, 595 - 225);
    EXPECT_DOUBLE_EQ(session.items().back().height, (595 - 225) / 5.0);

    session.moveItem(id, -1000, 1000);  // bottom-left corner
    const PlacedItem low = session.items().back();
    EXPECT_DOUBLE_EQ(low.y, 842 - low.height);
    session.resizeItem(id, 500);
    EXPECT_DOUBLE_EQ(session.items().back().height, low.height) << "capped by the room below";
    EXPECT_DOUBLE_EQ(session.items().back().width, low.width);
}

// setItemText turns \r\n into \n, keeps the other characters including the trailing space,
// re-measures the box and pulls it back inside the page, with one undo snapshot and one
// notification.
TEST(EditingSessionTest, NewTextIsStoredMeasuredAndKeptOnThePage) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    ASSERT_TRUE(session.addItem(ItemKind::text, 595, 100));
    const int64_t id = session.items().back().id;
    ChangeCounter changes(&session);
    session.setItemText(id, "A much longer line of text\r\nand a second ");
    EXPECT_EQ(changes.take(), 1);
    const PlacedItem& item = session.items().back();
    EXPECT_EQ(item.text, "A much longer line of text\nand a second ");
    EXPECT_DOUBLE_EQ(item.x, 595 - item.width);
    EXPECT_EQ(session.undoStack().size(), 2u);

    // Text that is only whitespace deletes the item instead, still as a single undoable change.
    session.setItemText(id, " \r\n\t");
    EXPECT_EQ(changes.take(), 1);
    EXPECT_TRUE(session.items().empty()) << "blank text deletes the item";
    session.undo();
    EXPECT_EQ(session.items().back().text, "A much longer line of text\nand a second ");
}

// An answer is stored only while it differs from the field's value in the document; setting the
// document value again drops it, so changedCount and hasEdits return to empty.
TEST(EditingSessionTest, AnAnswerEqualToTheDocumentsValueIsRemoved) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    FormField name;
    name.fullName = "name";
    name.value = "Ada";
    session.setAnswer(name, "Grace");
    EXPECT_EQ(session.changedCount(), 1);
    EXPECT_EQ(session.currentValue(name), "Grace");
    EXPECT_TRUE(session.hasEdits());
    session.setAnswer(name, "Ada");
    EXPECT_EQ(session.changedCount(), 0);
    EXPECT_EQ(session.currentValue(name), "Ada");
    EXPECT_FALSE(session.hasEdits());

    ChangeCounter changes(&session);
    // Signature fields, push buttons and read-only fields take no answer and cause no
    // notification.
    for (FieldKind kind : {FieldKind::signature, FieldKind::push}) {
        FormField refused = name;
        refused.kind = kind;
        session.setAnswer(refused, "x");
    }
    FormField readOnly = name;
    readOnly.readOnly = true;
    session.setAnswer(readOnly, "x");
    EXPECT_EQ(session.changedCount(), 0);
    EXPECT_EQ(changes.take(), 0);
}

// Of the five fields only name is fillable: fixed has Ff 1, read-only in PDF; sign is a signature
// field; go has the push-button flag 65536; and secret has annotation flag 2, hidden.
TEST(EditingSessionTest, ListsOnlyFillableFields) {
    SessionFixture fixture;
    fixture.open(testing_support::a4Page(
        "/AcroForm << /Fields [6 0 R 7 0 R 8 0 R 9 0 R 10 0 R] >>",
        {"<< /FT /Tx /T (name) /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>",
         "<< /FT /Tx /T (fixed) /Ff 1 /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>",
         "<< /FT /Sig /T (sign) /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>",
         "<< /FT /Btn /Ff 65536 /T (go) /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>",
         "<< /FT /Tx /T (secret) /F 2 /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>"}));
    ASSERT_EQ(fixture.session.fields().size(), 5u);
    std::vector<std::string> names;
    for (const FormField& field : fixture.session.fillableFields()) names.push_back(field.fullName);
    EXPECT_EQ(names, std::vector<std::string>{"name"});
}

// goToPage ignores pages outside 0..2 and the page already shown, notifies only for a real move,
// and leaves the armed tool armed.
TEST(EditingSessionTest, GoesOnlyToOtherPagesThatExist) {
    SessionFixture fixture;
    fixture.engine->facts = {3, {{595, 842}, {595, 842}, {842, 595}}, -1, 0};
    fixture.open(testing_support::documentWithPages(
        {{"/MediaBox [0 0 595 842]", ""}, {"/MediaBox [0 0 595 842]", ""}, {"/MediaBox [0 0 842 595]", ""}}));
    EditingSession& session = fixture.session;
    ASSERT_EQ(session.pageCount(), 3);
    session.armTool(ItemKind::check);
    ChangeCounter changes(&session);
    for (int page : {-1, 0, 3}) session.goToPage(page);
    EXPECT_EQ(changes.take(), 0);
    session.goToPage(2);
    EXPECT_EQ(changes.take(), 1);
    EXPECT_EQ(session.currentPage(), 2);
    EXPECT_EQ(session.armedKind(), ItemKind::check);
    // The third page is 842 wide, so a mark tapped at its far corner lands at 842 − 14 = 828.
    ASSERT_TRUE(session.addItem(ItemKind::check, 842, 595));
    EXPECT_DOUBLE_EQ(session.items().back().x, 828) << "placed on the landscape page";
    EXPECT_EQ(session.itemsOnPage().size(), 1u);
    session.goToPage(0);
    EXPECT_TRUE(session.itemsOnPage().empty());
}

// Eight operations give eight notifications; pushUndo alone records a snapshot without notifying.
TEST(EditingSessionTest, EveryOperationNotifiesOnce) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    ChangeCounter changes(&session);
    ASSERT_TRUE(session.addItem(ItemKind::check, 10, 10));
    const int64_t id = session.items().back().id;
    session.moveItem(id, 5, 5);
    session.resizeItem(id, 20);
    session.selectItem(id);
    session.setLockAnswers(true);
    session.deleteItem(id);
    session.undo();
    session.setDateStyle(DateStyle::iso);
    EXPECT_EQ(changes.take(), 8);
    session.pushUndo();
    EXPECT_EQ(changes.take(), 0);
}

// Turning the answer lock on disarms the tool but keeps the selection.
TEST(EditingSessionTest, SwitchingTheLockDisarmsAndKeepsTheSelection) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    session.armTool(ItemKind::check);
    ASSERT_TRUE(session.addItem(ItemKind::check, 10, 10));
    session.setLockAnswers(true);
    EXPECT_TRUE(session.lockAnswers());
    EXPECT_EQ(session.armedKind(), std::nullopt);
    EXPECT_EQ(session.selectedItemId(), session.items().back().id);
}

// startOver closes document 1 in the engine and clears all document state, while drawings, the
// lock and the id counter carry on.
TEST(EditingSessionTest, StartingOverKeepsWhatBelongsToTheRun) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    session.setDrawing(ItemKind::signature, drawingWithAspect(3), false);
    session.setLockAnswers(true);
    ASSERT_TRUE(session.addItem(ItemKind::signature, 100, 100));
    FormField field;
    field.fullName = "name";
    session.setAnswer(field, "x");
    const int64_t next = session.nextItemId();

    session.startOver();
    EXPECT_EQ(fixture.engine->closed, std::vector<DocumentId>{1});
    EXPECT_FALSE(session.document());
    EXPECT_FALSE(session.documentBytes());
    EXPECT_EQ(session.fileName(), "");
    EXPECT_FALSE(session.hasEdits());
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(session.selectedItemId(), std::nullopt);
    EXPECT_EQ(session.pageCount(), 0);
    EXPECT_TRUE(session.drawings().signature());
    EXPECT_TRUE(session.lockAnswers());
    EXPECT_EQ(session.nextItemId(), next);
}

// The output name drops a trailing .pdf in any letter case, keeps other extensions, appends
// -signed.pdf and uses document when nothing of the name is left.
TEST(EditingSessionTest, ProposesTheSignedCopysName) {
    const std::pair<QString, QString> cases[] = {
        {"Contract.PDF", "Contract-signed.pdf"},
        {"offer.pdf.txt", "offer.pdf.txt-signed.pdf"},
        {"report", "report-signed.pdf"},
        {".pdf", "document-signed.pdf"},
    };
    for (const auto& [name, proposed] : cases) {
        SessionFixture fixture;
        fixture.open(testing_support::a4Page(), name);
        EXPECT_EQ(fixture.session.outputName(), proposed) << name.toStdString();
    }
}

}  // namespace
