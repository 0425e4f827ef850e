// Placing items through the real widgets: the chips and their arming, taps
// on the page and on what lies on it, the item text dialog, the add-items
// card's buttons and drop-down, the field markers and the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "items_walk.h"
#include "pdf_builder.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/editor/side_panel.h"
#include "ui/items/field_marker.h"
#include "ui/items/item_toolbar.h"
#include "ui/items/resize_handle.h"
#include "ui/shell/notice_board.h"

using namespace quillet;
using testing_support::cancelDialog;
using testing_support::ItemsWalk;
using testing_support::lineDrawing;
using testing_support::ModalAnswer;
using testing_support::typeAndConfirm;
using testing_support::waitUntil;

namespace {

// The fixture sets no drawings, so the signature and initials chips open their drawing pad until a
// test supplies one.
class ItemPlacementWalkTest : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_PDFIUM();
        walk = std::make_unique<ItemsWalk>();
        ASSERT_TRUE(walk->openSample()) << "the sample's first page was not drawn";
    }

    EditingSession& session() { return walk->session(); }

    void click(QAbstractButton* button) {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The items of a kind, in placement order.
    std::vector<PlacedItem> itemsOf(ItemKind kind) {
        // A copy of the session's items in their order, filtered to one kind.
        std::vector<PlacedItem> found;
        for (const PlacedItem& item : session().items())
            if (item.kind == kind) found.push_back(item);
        return found;
    }

    QString notice() { return walk->harness.window.findChild<NoticeBoard*>()->current(); }

    std::unique_ptr<ItemsWalk> walk;
};

// Clicking a mark chip arms the tool, checks the chip and shows a prompt. Marks stay armed across
// taps, and a second click on the chip disarms the tool and removes the prompt.
TEST_F(ItemPlacementWalkTest, ThreeCheckMarksInARowKeepTheToolArmedAndTheChipAgainDisarms) {
    ItemChip* chip = walk->chip(ItemKind::check);
    click(chip);
    EXPECT_EQ(session().armedKind(), ItemKind::check);
    EXPECT_TRUE(chip->isChecked());
    EXPECT_TRUE(walk->harness.find(QStringLiteral("Tap the page where the check mark should go.")));

    for (QPointF at : {QPointF(300, 300), QPointF(340, 300), QPointF(380, 300)}) walk->tap(at);
    const std::vector<PlacedItem> marks = itemsOf(ItemKind::check);
    ASSERT_EQ(marks.size(), 3u);
    for (size_t i = 0; i < marks.size(); ++i) {
        // A check mark is 14 points wide, so x + 7 is its centre. The allowed error is one pixel
        // expressed in points.
        EXPECT_NEAR(marks[i].x + 7, 300 + 40.0 * static_cast<double>(i), 1 / walk->scale() + 1e-9);
        EXPECT_DOUBLE_EQ(marks[i].width, 14);
    }
    EXPECT_EQ(session().armedKind(), ItemKind::check) << "marks stay armed";
    EXPECT_EQ(session().selectedItemId(), marks.back().id);

    click(chip);
    EXPECT_FALSE(session().armedKind());
    EXPECT_FALSE(chip->isChecked());
    EXPECT_FALSE(walk->harness.find(QStringLiteral("Tap the page where the check mark should go.")));
}

TEST_F(ItemPlacementWalkTest, ADrawingChipWhosePadIsCancelledArmsNothing) {
    for (ItemKind kind : {ItemKind::signature, ItemKind::initials}) {
        // ModalAnswer answers the pad with cancelDialog when it opens. The cancelled pad arms
        // nothing and stores no drawing.
        ModalAnswer answer(cancelDialog);
        click(walk->chip(kind));
        EXPECT_FALSE(session().armedKind()) << itemKindLabel(kind);
        EXPECT_FALSE(walk->chip(kind)->isChecked());
    }
    EXPECT_FALSE(session().drawings().signature());
    EXPECT_FALSE(session().drawings().initials());
}

// With a drawing already known, a chip arms without opening the pad. Unlike marks, one tap places
// one item, centred on the tap, and then disarms.
TEST_F(ItemPlacementWalkTest, AKnownDrawingArmsAtOnceAndATapPlacesItCentredThenDisarms) {
    session().setDrawing(ItemKind::signature, lineDrawing(5), false);
    session().setDrawing(ItemKind::initials, lineDrawing(2), false);
    struct Case {
        ItemKind kind;
        double width, height;
    };
    // Signature and initials both come out 30 points high, with widths of 150 and 60.
    for (const Case& c : {Case{ItemKind::signature, 150, 30}, Case{ItemKind::initials, 60, 30}}) {
        click(walk->chip(c.kind));
        ASSERT_EQ(session().armedKind(), c.kind);
        walk->tap(QPointF(300, 400));
        const std::vector<PlacedItem> placed = itemsOf(c.kind);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_DOUBLE_EQ(placed[0].width, c.width);
        EXPECT_DOUBLE_EQ(placed[0].height, c.height);
        EXPECT_NEAR(placed[0].x + c.width / 2, 300, 1 / walk->scale());
        EXPECT_NEAR(placed[0].y + c.height / 2, 400, 1 / walk->scale());
        EXPECT_FALSE(session().armedKind());
        EXPECT_EQ(session().selectedItemId(), placed[0].id);
    }
}

// A plain tap on an item clears the selection rather than selecting the item. With a mark armed,
// the same tap places a new item over the old one.
TEST_F(ItemPlacementWalkTest, ATapOnAnItemDeselectsWhenNothingIsArmedAndPlacesOnTopWhenArmed) {
    session().addItem(ItemKind::cross, 200, 200);
    const std::int64_t first = *session().selectedItemId();
    walk->tap(QPointF(200, 200));
    EXPECT_FALSE(session().selectedItemId())
        << "a plain tap does not select the item; it clears the selection";
    EXPECT_EQ(session().items().size(), 1u);

    walk->tap(QPointF(200, 200));
    EXPECT_FALSE(session().selectedItemId()) << "nor does a second one";

    click(walk->chip(ItemKind::check));
    walk->tap(QPointF(200, 200));
    ASSERT_EQ(session().items().size(), 2u);
    const std::int64_t second = session().items().back().id;
    EXPECT_NE(second, first);
    // childAt takes pixels, so the tap point in points is multiplied by the scale.
    EXPECT_EQ(walk->page()->childAt((QPointF(200, 200) * walk->scale()).toPoint()), walk->overlay(second))
        << "the new item lies on top";
}

// What the dialog answers and what the item then reads: nothing means deleted.
struct TextAnswer {
    // Shown in SCOPED_TRACE output so that a failure names its case.
    const char* name;
    std::optional<QString> typed;  // none: Cancel
    std::optional<std::string> reads;
    QString refusal;  // shown in the dialog
};

// Each case arms the text tool, taps, and answers the dialog through the handler. A cancel
// rejects. Otherwise the text is typed and Confirm clicked. A refused text must leave the dialog
// open with the text and the problem label before it is rejected.
TEST_F(ItemPlacementWalkTest, PlacingTextOpensItsDialogAndTheAnswerDecidesTheItem) {
    const TextAnswer cases[] = {
        // Cancelled or refused, nothing is placed and there is nothing to undo.
        {"cancelled", std::nullopt, std::nullopt, {}},
        {"only spaces", QStringLiteral("   "), std::nullopt, {}},
        {"two lines", QStringLiteral("Jane Q. Public\nLondon"), "Jane Q. Public\nLondon", {}},
        // Refused, the dialog stays open with the text until cancelled.
        {"characters no font has", QStringLiteral("Hi \U0001F600\uE000 \U0001F600"), std::nullopt,
         QStringLiteral("These characters cannot be written into the PDF: \U0001F600 \uE000")},
    };
    for (const TextAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = session().items().size();
        const size_t stepsBefore = session().undoStack().size();
        QString title, initial;
        ModalAnswer answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<TextEntryDialog*>(modal);
            ASSERT_TRUE(dialog);
            title = dialog->windowTitle();
            auto* box = dialog->findChild<QPlainTextEdit*>(QStringLiteral("textEntry"));
            ASSERT_TRUE(box) << "the item's text takes several lines";
            initial = box->toPlainText();
            if (!c.typed) {
                dialog->reject();
                return;
            }
            box->setPlainText(*c.typed);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmButton")),
                              Qt::LeftButton);
            // Cases with no refusal stop here, after Confirm.
            if (c.refusal.isEmpty()) return;
            auto* refusal = dialog->findChild<QLabel*>(QStringLiteral("entryProblem"));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(box->toPlainText(), *c.typed);
            EXPECT_EQ(refusal ? refusal->text() : QString(), c.refusal);
            dialog->reject();
        });
        click(walk->chip(ItemKind::text));
        // Each tap lands 30 points lower for every item already placed. It therefore never falls
        // on a text from an earlier case and always opens a new dialog.
        walk->tap(QPointF(150, 500 + 30.0 * static_cast<double>(before)));
        EXPECT_EQ(answer.seen(), 1);
        EXPECT_EQ(title, QStringLiteral("Text"));
        EXPECT_EQ(initial, QStringLiteral("Text"));
        const std::vector<PlacedItem> texts = itemsOf(ItemKind::text);
        if (!c.reads) {
            EXPECT_EQ(session().items().size(), before);
            EXPECT_EQ(session().undoStack().size(), stepsBefore);
        } else {
            ASSERT_EQ(session().items().size(), before + 1);
            EXPECT_EQ(session().undoStack().size(), stepsBefore + 1) << "placed and written in one step";
            EXPECT_EQ(texts.back().text, *c.reads);
            // Height is 12 × 1.2 points per line, so the two-line answer gives 28.8.
            EXPECT_NEAR(
                texts.back().height,
                12 * 1.2 * static_cast<double>(std::count(c.reads->begin(), c.reads->end(), '\n') + 1), 1e-9);
        }
        // The text tool disarms after every outcome, whether or not an item was placed.
        EXPECT_FALSE(session().armedKind());
    }
}

// Only text and date items carry text. The edit button and the double tap open the date's dialog
// but do nothing for a check mark. Delete removes only the selected item and hides the toolbar.
TEST_F(ItemPlacementWalkTest, ADoubleTapAndTheToolbarEditTextAndDateItemsOnly) {
    session().addItem(ItemKind::date, 300, 300);
    const std::int64_t date = *session().selectedItemId();
    auto* toolbar = walk->overlays()->toolbar();
    auto* editButton = toolbar->findChild<QAbstractButton*>(QStringLiteral("Edit text"));
    auto* deleteButton = toolbar->findChild<QAbstractButton*>(QStringLiteral("Delete"));
    ASSERT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(editButton->isVisible());

    // The toolbar stands 40 pixels over the box and ends 6 pixels beyond it.
    const QRect box(walk->page()->mapToParent(walk->overlay(date)->pos()), walk->overlay(date)->size());
    EXPECT_EQ(toolbar->geometry().top(), box.top() - 40);
    EXPECT_EQ(toolbar->geometry().right(), box.right() + 6);

    QString title;
    {
        // The edit button opens the date's dialog, titled Date, and cancelDialog closes it
        // unchanged.
        ModalAnswer answer([&](QWidget* modal) {
            title = modal->windowTitle();
            cancelDialog(modal);
        });
        QTest::mouseClick(editButton, Qt::LeftButton);
        EXPECT_EQ(answer.seen(), 1);
    }
    EXPECT_EQ(title, QStringLiteral("Date"));
    {
        ModalAnswer answer(cancelDialog);
        QWidget* overlay = walk->overlay(date);
        const QPointF middle = QRectF(overlay->rect()).center();
        QTest::mouseDClick(overlay, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
        EXPECT_EQ(answer.seen(), 1) << "a double tap opens the date's text";
    }

    session().addItem(ItemKind::check, 100, 100);
    // isVisibleTo(toolbar) reads the button's own visibility, whatever the toolbar's.
    EXPECT_FALSE(editButton->isVisibleTo(toolbar)) << "a check mark has no text";
    const std::int64_t check = *session().selectedItemId();
    {
        ModalAnswer answer(cancelDialog);
        // (3, 3) falls inside the small check overlay; a double tap on a mark opens no dialog.
        QTest::mouseDClick(walk->overlay(check), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(answer.seen(), 0);
    }
    // Selecting the check again makes Delete act on it, whatever the double tap did to the
    // selection.
    session().selectItem(check);
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    EXPECT_FALSE(walk->item(check));
    EXPECT_TRUE(walk->item(date));
    EXPECT_FALSE(toolbar->isVisible());
}

// Buttons are found by object names equal to their labels. isVisibleTo(panel) tests them whether
// or not the panel is on screen. Redraw appears once any drawing exists, even initials alone.
// Forget appears only after a drawing is set with true as its last argument, and it clears both
// drawings and that flag.
TEST_F(ItemPlacementWalkTest, TheCardOffersRedrawAndForgetOnlyWhenTheyApply) {
    SidePanel* panel = walk->editor()->sidePanel();
    auto button = [&](const char* name) { return panel->findChild<QPushButton*>(QString::fromLatin1(name)); };
    const auto shown = [&](const char* name) { return button(name)->isVisibleTo(panel); };
    EXPECT_TRUE(shown("Signature from a photo"));
    EXPECT_FALSE(shown("Redraw signature"));
    EXPECT_FALSE(shown("Forget my signature"));

    session().setDrawing(ItemKind::initials, lineDrawing(2), false);
    EXPECT_TRUE(shown("Redraw signature"));
    EXPECT_FALSE(shown("Forget my signature")) << "nothing is kept on the device";

    session().setDrawing(ItemKind::signature, lineDrawing(4), true);
    EXPECT_TRUE(shown("Forget my signature"));
    click(button("Forget my signature"));
    EXPECT_FALSE(session().drawings().signature());
    EXPECT_FALSE(session().drawings().initials());
    EXPECT_FALSE(session().drawings().rememberOnDevice());
    EXPECT_FALSE(shown("Redraw signature"));
}

TEST_F(ItemPlacementWalkTest, TheDateFormatDropDownShowsTheStyleAndStylesNewDatesOnly) {
    // The four labels show one fixed example date in each style. Three Down presses from the first
    // reach the fourth, the ISO style. With focus on the drop-down, the arrows do not nudge the
    // selected date. Only dates placed afterwards take the new style, and a style set on the
    // session moves the drop-down.
    auto* formats = walk->editor()->sidePanel()->findChild<QComboBox*>(QStringLiteral("dateFormat"));
    ASSERT_TRUE(formats);
    QStringList labels;
    for (int i = 0; i < formats->count(); ++i) labels << formats->itemText(i);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("18 Nov 2026"), QStringLiteral("11/18/2026"),
                                   QStringLiteral("18/11/2026"), QStringLiteral("2026-11-18")}));
    EXPECT_EQ(formats->currentText(), QStringLiteral("18 Nov 2026"));

    session().addItem(ItemKind::date, 300, 300);
    const std::string before = session().items().back().text;
    const double placedAt = session().items().back().y;
    formats->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(formats, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(session().items().back().y, placedAt)
        << "the arrows belong to the drop-down, not to the selected item";
    EXPECT_EQ(session().drawings().dateStyle(), DateStyle::iso);
    EXPECT_EQ(session().items().back().text, before) << "a date already placed keeps its text";

    session().addItem(ItemKind::date, 300, 400);
    const QString iso = QString::fromStdString(session().items().back().text);
    // An ISO date reads four digits, two and two, joined by hyphens, with nothing else around
    // them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(iso).hasMatch())
        << iso.toStdString();

    session().setDateStyle(DateStyle::us);
    EXPECT_EQ(formats->currentText(), QStringLiteral("11/18/2026")) << "the drop-down follows the session";
}

TEST_F(ItemPlacementWalkTest, KeysDeleteDisarmUndoAndNudgeTheSelectedItem) {
    // Keys go to the focused widget, so the window must be active and the area focused before any
    // press.
    walk->harness.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&walk->harness.window));
    QWidget* area = walk->area();
    area->setFocus();
    session().addItem(ItemKind::cross, 300, 300);
    const std::int64_t id = *session().selectedItemId();
    const PlacedItem start = *walk->item(id);
    const size_t undoBefore = session().undoStack().size();

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double dx, dy;
    };
    // Plain arrows move 1 point and Shift arrows 10. Traced through the four presses, x ends 9
    // left of the start and y ends 9 below it.
    double x = start.x, y = start.y;
    for (const Press& p : {Press{Qt::Key_Right, {}, 1, 0}, Press{Qt::Key_Down, Qt::ShiftModifier, 0, 10},
                           Press{Qt::Key_Left, Qt::ShiftModifier, -10, 0}, Press{Qt::Key_Up, {}, 0, -1}}) {
        QTest::keyClick(area, p.key, p.modifiers);
        x += p.dx;
        y += p.dy;
        EXPECT_DOUBLE_EQ(walk->item(id)->x, x);
        EXPECT_DOUBLE_EQ(walk->item(id)->y, y);
    }
    EXPECT_EQ(session().undoStack().size(), undoBefore + 4) << "one undo step per press";

    // Ctrl+Z undoes only the last Up press, so y ends 10 below the start.
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(walk->item(id)->y, y + 1) << "the last nudge is undone";

    // Escape clears the selection, and the next arrow has nothing to move.
    QTest::keyClick(area, Qt::Key_Escape);
    EXPECT_FALSE(session().selectedItemId());
    const double unmoved = walk->item(id)->x;
    QTest::keyClick(area, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(walk->item(id)->x, unmoved) << "nothing selected, nothing moves";

    click(walk->chip(ItemKind::check));
    // Clicking the chip can take focus, so the area is focused again for Escape to reach it and
    // disarm.
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Escape);
    EXPECT_FALSE(session().armedKind());

    session().selectItem(id);
    // Delete removes the item; Ctrl+Z restores it without selecting it.
    QTest::keyClick(area, Qt::Key_Delete);
    EXPECT_FALSE(walk->item(id));
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(walk->item(id)) << "undo brings it back";
    EXPECT_FALSE(session().selectedItemId()) << "but not selected";
}

// One page with a 2 × 2-point signature field at (100, 190) as displayed, a
// read-only text field and a check box that the document ticks.
std::string documentWithSmallFields() {
    // The page is 792 points high, so the signature rect [100 600 102 602] shows from y 792 − 602
    // = 190. That makes a 2 by 2 square centred at (101, 191). Ff 1 makes the text field read-only
    // with value Fixed. The check box is on, with V and AS both Yes, and both of its appearance
    // states use one form stream with empty content.
    return testing_support::documentWithPages(
        {{"/MediaBox [0 0 612 792] /Annots [6 0 R 7 0 R 8 0 R]", ""}},
        "/AcroForm << /Fields [6 0 R 7 0 R 8 0 R] >>",
        {"<< /FT /Sig /T (sig) /Type /Annot /Subtype /Widget /Rect [100 600 102 602] /P 4 0 R >>",
         "<< /FT /Tx /T (locked) /Ff 1 /V (Fixed) /Type /Annot /Subtype /Widget /Rect [100 500 300 520] "
         "/P 4 0 R >>",
         "<< /FT /Btn /T (agree) /V /Yes /AS /Yes /Type /Annot /Subtype /Widget /Rect [100 400 120 420] "
         "/P 4 0 R /AP << /N << /Yes 9 0 R /Off 9 0 R >> >> >>",
         testing_support::streamBody("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "")});
}

FieldMarker* markerOf(ItemsWalk& walk, const std::string& name) {
    // Linear search by full field name; returns nullptr when no marker matches.
    for (FieldMarker* marker : walk.overlays()->markers())
        if (marker->field().fullName == name) return marker;
    return nullptr;
}

// Whether the answer's dark green mark inks the marker near a point given as
// a fraction of the mark's square, which is centred in the marker.
bool markInks(FieldMarker* marker, double scale, QPointF fraction) {
    const QImage image = marker->grab().toImage();
    // The mark's square is 12 points at the current scale, but never under 8 pixels, so at scale 3
    // it is 36 pixels. In a 60-pixel marker that square starts at (12, 12), and a fraction of 0.2
    // probes around (19, 19).
    const double side = std::max(12 * scale, 8.0);
    const QPointF at = QPointF((marker->width() - side) / 2, (marker->height() - side) / 2) + fraction * side;
    // Any one of the 3 by 3 pixels around the probe is enough, which allows for rounding.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(at.toPoint() + QPoint(dx, dy));
            // Opaque and dark green, unlike the marker's light, see-through fill.
            if (c.alpha() > 200 && c.green() > c.red() + 25 && c.green() >= c.blue() && c.green() < 150)
                return true;
        }
    return false;
}

// A tick inks its lowest corner and not the upper left; a cross the upper left and right.
enum class Shown { nothing, tick, cross };
// Probes upper left, upper right and low left of middle. Anything fitting neither pattern reads as
// nothing, including ink at all three probes.
Shown markShown(FieldMarker* marker, double scale) {
    const bool upperLeft = markInks(marker, scale, {0.2, 0.2});
    const bool upperRight = markInks(marker, scale, {0.8, 0.2});
    const bool lowCorner = markInks(marker, scale, {0.4, 0.82});
    if (upperLeft && upperRight && !lowCorner) return Shown::cross;
    if (lowCorner && !upperLeft) return Shown::tick;
    return Shown::nothing;
}

// Below scale 2, the 2-point field would be under 4 pixels, so its marker is held at 4 by 4.
// Accessible names give the field's kind, name and value. The locked field keeps its 200-point
// width in pixels.
TEST_F(ItemPlacementWalkTest, MarkersAreAtLeastFourPixelsAndSayWhatTheyAre) {
    ASSERT_TRUE(walk->open(documentWithSmallFields()));
    FieldMarker* sign = markerOf(*walk, "sig");
    FieldMarker* locked = markerOf(*walk, "locked");
    ASSERT_TRUE(sign && locked);
    ASSERT_LT(walk->scale(), 2) << "2 points would be under 4 pixels";
    EXPECT_EQ(sign->size(), QSize(4, 4));
    EXPECT_EQ(sign->accessibleName(), QStringLiteral("Signature field sig"));
    EXPECT_FALSE(sign->isButton());
    EXPECT_EQ(locked->accessibleName(), QStringLiteral("Field locked, Fixed"));
    EXPECT_FALSE(locked->isButton());
    EXPECT_NEAR(locked->width(), 200 * walk->scale(), 1);

    // A box the document ticks and the user answers with "Off": the marker
    // draws no answer of its own over the page.
    FieldMarker* agree = markerOf(*walk, "agree");
    ASSERT_TRUE(agree);
    // Zoom 3 makes the mark large enough for the pixel probes, and the zoom returns to 1 before
    // the taps.
    walk->area()->setZoom(3.0);
    EXPECT_EQ(markShown(agree, walk->scale()), Shown::nothing);
    session().setAnswer(agree->field(), "Off");
    EXPECT_EQ(markShown(agree, walk->scale()), Shown::nothing);
    walk->area()->setZoom(1.0);

    // A tap on the signature field, with no drawing yet and the pad cancelled, places nothing.
    {
        ModalAnswer answer(cancelDialog);
        // (2, 2) lies inside the 4-pixel marker.
        QTest::mouseClick(sign, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }
    EXPECT_TRUE(session().items().empty());

    session().setDrawing(ItemKind::signature, lineDrawing(5), false);
    QTest::mouseClick(sign, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_EQ(session().items().size(), 1u);
    const PlacedItem& signature = session().items().front();
    EXPECT_EQ(signature.kind, ItemKind::signature);
    // The signature is centred on the field's centre (101, 191), not on the tapped pixel.
    EXPECT_DOUBLE_EQ(signature.x + signature.width / 2, 101);
    EXPECT_DOUBLE_EQ(signature.y + signature.height / 2, 191);
}

TEST_F(ItemPlacementWalkTest, WithTheTextToolArmedATapOnAFieldPlacesTextWhereItLands) {
    // client_name is a field of the sample. With the text tool armed, a tap on its marker becomes
    // a text item instead of an answer.
    FieldMarker* name = markerOf(*walk, "client_name");
    ASSERT_TRUE(name);
    click(walk->chip(ItemKind::text));
    const QPoint at(name->width() / 4, name->height() / 2);
    // The tap's page pixel divided by the scale gives the position in points where the text must
    // be centred.
    const QPointF points = QPointF(name->mapTo(walk->page(), at)) / walk->scale();
    QString title;
    {
        ModalAnswer answer([&](QWidget* modal) {
            title = modal->windowTitle();
            typeAndConfirm(modal, QStringLiteral("Paid"));
        });
        QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(answer.seen(), 1);
    }
    EXPECT_EQ(title, QStringLiteral("Text")) << "the item's dialog, not the field's";
    ASSERT_EQ(session().items().size(), 1u);
    const PlacedItem& text = session().items().front();
    EXPECT_NEAR(text.x + text.width / 2, points.x(), 1e-6);
    EXPECT_NEAR(text.y + text.height / 2, points.y(), 1e-6);
    // The tap gave the field no answer.
    EXPECT_TRUE(session().answers().empty());
}

// The page's own picture under a marker, in the picture's pixels.
QImage pictureUnder(ItemsWalk& walk, FieldMarker* marker) {
    // The ratio of picture pixels to widget pixels lets the marker's geometry be cropped from the
    // picture. toAlignedRect rounds outward to whole pixels.
    const double ratio = walk.page()->image().width() / static_cast<double>(walk.page()->width());
    const QRectF box = QRectF(marker->geometry());
    return walk.page()->image().copy(QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect());
}

// The page view shows the answers as they stand, at the scale it shows the page at.
bool answersShown(ItemsWalk& walk) {
    const EditingSession& session = walk.session();
    // Waits until three things hold: the session's pictures are current, the page holds a picture
    // at its full device-pixel width within one pixel, and that picture's revision matches the
    // session's for the current page. Returns waitUntil's result.
    return testing_support::waitUntil([&] {
        const int page = session.currentPage();
        const QImage& image = walk.page()->image();
        const int fullWidth = qRound(walk.page()->width() * walk.page()->devicePixelRatioF());
        return session.pagePicturesCurrent() && std::abs(image.width() - fullWidth) <= 1 &&
               walk.page()->imageRevision() == session.pagePicture(page).revision;
    });
}

// The tick is the saved copy's own appearance, drawn in the page's picture;
// the marker adds nothing, and clearing the answer brings the page as opened back.
TEST_F(ItemPlacementWalkTest, AnAnsweredCheckBoxShowsOnThePageAsTheCopyWill) {
    // Zoom 3 gives the marker enough pixels for markShown's probes.
    walk->area()->setZoom(3.0);
    FieldMarker* box = markerOf(*walk, "accept_terms");
    ASSERT_TRUE(box);
    const FormField field = box->field();
    ASSERT_TRUE(answersShown(*walk));
    const QImage opened = pictureUnder(*walk, box);
    // The first listed option is used as the on value, or Yes when the field lists none.
    const std::string on = field.options.empty() ? std::string("Yes") : field.options.front();
    session().setAnswer(field, on);
    ASSERT_TRUE(answersShown(*walk));
    // An answer gives the current page a picture with a nonzero revision.
    EXPECT_NE(session().pagePicture(session().currentPage()).revision, 0u);
    EXPECT_NE(pictureUnder(*walk, box), opened) << "the page shows the box ticked";
    EXPECT_EQ(markShown(box, walk->scale()), Shown::nothing) << "the marker draws no tick of its own";
    // Setting the answer back to the field's own value returns the revision to 0 and the picture
    // to the one first captured.
    session().setAnswer(field, field.value);
    ASSERT_TRUE(answersShown(*walk));
    EXPECT_EQ(session().pagePicture(session().currentPage()).revision, 0u);
    EXPECT_EQ(pictureUnder(*walk, box), opened);
}

TEST_F(ItemPlacementWalkTest, AssistiveTechnologiesHearWhatEachOverlayIs) {
    // Overlay names give the item's kind, the content for text items, and the move gesture. The
    // accessible selected state follows the session's selection, which the text holds because it
    // was placed last. Field markers report the Button role and add the answer to their name once
    // one is set.
    session().addItem(ItemKind::check, 100, 100);
    const std::int64_t check = *session().selectedItemId();
    session().addItem(ItemKind::text, 300, 300);
    const std::int64_t text = *session().selectedItemId();
    EXPECT_EQ(walk->overlay(check)->accessibleName(), QStringLiteral("Check mark. Drag to move."));
    EXPECT_EQ(walk->overlay(text)->accessibleName(), QStringLiteral("Text: Text. Drag to move."));
    EXPECT_EQ(walk->overlays()->handle()->accessibleName(), QStringLiteral("Resize"));

    const auto selected = [&](std::int64_t id) {
        return QAccessible::queryAccessibleInterface(walk->overlay(id))->state().selected;
    };
    EXPECT_TRUE(selected(text));
    EXPECT_FALSE(selected(check));

    FieldMarker* name = markerOf(*walk, "client_name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->accessibleName(), QStringLiteral("Field client_name"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(name)->role(), QAccessible::Button);
    session().setAnswer(name->field(), "Jane");
    EXPECT_EQ(name->accessibleName(), QStringLiteral("Field client_name, Jane"));
}

}  // namespace
