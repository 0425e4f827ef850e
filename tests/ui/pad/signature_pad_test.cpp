// The drawing pad through its real widgets on the offscreen platform: strokes
// drawn with mouse, pen and finger events, the buttons, cancelling, and a
// remembered drawing across a restart of the application.
#include "ui/pad/signature_pad.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>
#include <QTabletEvent>
#include <QTest>
#include <cmath>

#include "app_harness.h"
#include "fake_secure_store.h"
#include "pad_drawing.h"
#include "pad_screenshot.h"
#include "pdf/write/item_drawing.h"
#include "signatures/stored_drawings_location.h"
#include "ui/pad/drawing_area.h"
#include "ui/shell/app_context.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

using namespace quillet;
using testing_support::AppHarness;
using testing_support::drawStroke;
using testing_support::waitUntil;
using testing_support::whenPadOpens;

namespace {

using Points = std::vector<QPoint>;

// Normalised coordinates keep three decimals in the stored form.
constexpr double kThreeDecimals = 0.0005;

// Compares a returned drawing with expected normalised strokes and aspect, each value within half
// a thousandth, since the stored form keeps three decimals. The ASSERTs on stroke and point counts
// only return from this helper, so a count mismatch stops the indexing below while the calling
// test goes on.
void expectDrawing(const InkDrawing& drawing, const std::vector<std::vector<QPointF>>& strokes,
                   double aspect) {
    EXPECT_NEAR(drawing.aspect, aspect, kThreeDecimals);
    ASSERT_EQ(drawing.strokes.size(), strokes.size());
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        ASSERT_EQ(drawing.strokes[s].size(), strokes[s].size()) << "stroke " << s;
        for (std::size_t p = 0; p < strokes[s].size(); ++p) {
            EXPECT_NEAR(drawing.strokes[s][p].x, strokes[s][p].x(), kThreeDecimals) << s << "/" << p;
            EXPECT_NEAR(drawing.strokes[s][p].y, strokes[s][p].y(), kThreeDecimals) << s << "/" << p;
        }
    }
}

// Finds a pad button by its object name, so the tests press the same widgets a user would;
// findChild gives nullptr when no child has that name.
QPushButton* padButton(SignaturePad& pad, const char* name) {
    return pad.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Total points over all strokes, the figure that the point limit in the scribble test is checked
// against.
std::size_t pointsIn(const InkDrawing& drawing) {
    std::size_t points = 0;
    for (const InkStroke& stroke : drawing.strokes) points += stroke.size();
    return points;
}

// Each test gets its own AppHarness, so every pad opens against a freshly started application
// context.
class SignaturePadTest : public testing::Test {
protected:
    AppContext& context() { return *harness.app->context(); }

    AppHarness harness;
};

// One drawing case: the strokes in area pixels, and the normalised points and width-to-height
// aspect that Use should give back.
struct StrokeCase {
    const char* name;
    std::vector<Points> strokes;  // a lift after each; the mouse hovers to the next one
    std::vector<std::vector<QPointF>> normalised;
    double aspect;
};

// "Use" fits the ink into a box of its own with a margin of 3 % of its
// larger side plus 2 pixels, so any size of drawing scales to an item.
TEST_F(SignaturePadTest, UseGivesTheStrokesNormalisedToTheirOwnBox) {
    // Traced for the level line: the ink box is 200 by 0 and the margin is 0.03·200+2 = 8, so the
    // box grows to 216 by 16, aspect 13.5, and x runs from 8/216 = 0.037 to 208/216 = 0.963. A tap
    // has a 0 by 0 box and margin 2, giving a 4 by 4 square with the dot at 0.5.
    const std::vector<StrokeCase> cases = {
        {"a tap is a dot in the middle of a square", {{{100, 100}}}, {{{0.5, 0.5}}}, 1.0},
        {"a level line", {{{10, 50}, {210, 50}}}, {{{0.037, 0.5}, {0.963, 0.5}}}, 13.5},
        {"a pen that leaves the area draws along its edge",
         {{{500, 100}, {600, 100}, {600, 250}}},
         {{{0.167, 0.045}, {0.833, 0.045}, {0.833, 0.955}}},
         0.273},
        {"moves under 1.2 pixels from the last kept point are dropped",
         {{{50, 50}, {51, 50}, {52, 50}}},
         {{{0.337, 0.5}, {0.663, 0.5}}},
         1.485},
        {"hovering between strokes joins nothing",
         {{{10, 10}, {40, 10}}, {{100, 100}}},
         {{{0.047, 0.047}, {0.349, 0.047}}, {{0.953, 0.953}}},
         1.0},
    };
    // In the edge case the expected values put the off-area points at x 520 and y 200: a 20 by 100
    // box, margin 5, 30 by 110, aspect 0.273 and x 5/30 = 0.167. In the dropped-move case the move
    // to 51 is 1 pixel from 50 and goes, while 52 is 2 away and stays: margin 2.06, 6.12 by 4.12,
    // aspect 1.485.
    for (const StrokeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh pad for each case, opened with remember on, so no earlier case's strokes count.
        SignaturePad pad(context(), false, true);
        pad.show();
        for (const Points& stroke : test.strokes) {
            drawStroke(pad.drawingArea(), stroke);
            // If this buttonless hover added points, the box would stretch toward (300, 150) and
            // every expected value above would shift.
            QTest::mouseMove(pad.drawingArea(), QPoint(300, 150));  // no button held
        }
        QTest::mouseClick(padButton(pad, "useButton"), Qt::LeftButton);
        // result() stays empty until Use is accepted, so it is asserted before being dereferenced.
        ASSERT_TRUE(pad.result());
        expectDrawing(pad.result()->drawing, test.normalised, test.aspect);
    }
}

TEST_F(SignaturePadTest, ShowsTheKindItIsOpenedForAndTheRememberChoice) {
    struct Case {
        bool forInitials;
        bool remember;
        QString title;
        QSize area;
    };
    // The initials pad has a taller area, 520 by 260, than the signature pad's 520 by 200, and
    // both keep the same accessible name.
    const Case cases[] = {
        {false, false, "Draw your signature", {520, 200}},
        {true, true, "Draw your initials", {520, 260}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title.toStdString());
        SignaturePad pad(context(), test.forInitials, test.remember);
        pad.show();
        EXPECT_EQ(pad.windowTitle(), test.title);
        EXPECT_EQ(pad.drawingArea()->size(), test.area);
        EXPECT_EQ(pad.drawingArea()->accessibleName(), "Signature drawing area");
        QStringList texts;
        for (QLabel* label : pad.findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.contains(test.title));
        EXPECT_TRUE(texts.contains("Use your finger, pen or mouse."));
        EXPECT_TRUE(texts.contains("Kept only on this device, never uploaded."));
        // Found by object name; its starting state mirrors the remember argument given to the pad.
        auto* remember = pad.findChild<QCheckBox*>("rememberBox");
        ASSERT_TRUE(remember);
        EXPECT_EQ(remember->text(), "Remember on this device");
        EXPECT_EQ(remember->isChecked(), test.remember);

        // The box's state when "Use" is pressed is what comes back.
        QTest::mouseClick(remember, Qt::LeftButton, {}, QPoint(8, remember->height() / 2));
        // A stroke is needed first, because Use stays disabled on an empty area.
        drawStroke(pad.drawingArea(), {{30, 30}, {90, 60}});
        QTest::mouseClick(padButton(pad, "useButton"), Qt::LeftButton);
        ASSERT_TRUE(pad.result());
        // The click at x 8 toggled the box, so the result carries the opposite of the starting
        // value.
        EXPECT_EQ(pad.result()->remember, !test.remember);
    }
}

TEST_F(SignaturePadTest, ClearAndUseWaitForTheFirstStroke) {
    SignaturePad pad(context(), false, false);
    pad.show();
    QPushButton* clear = padButton(pad, "clearButton");
    QPushButton* use = padButton(pad, "useButton");
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_FALSE(use->isEnabled());
    // Clicking a disabled button does nothing, so no result is set and the pad stays open.
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_FALSE(pad.result());
    EXPECT_TRUE(pad.isVisible());

    // A single tap counts as a stroke and enables both buttons.
    drawStroke(pad.drawingArea(), {{20, 20}});
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_TRUE(use->isEnabled());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_FALSE(pad.drawingArea()->recorder().hasStrokes());
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_FALSE(use->isEnabled());

    // After clearing, only what is drawn next counts.
    drawStroke(pad.drawingArea(), {{10, 50}, {210, 50}});
    QTest::mouseClick(use, Qt::LeftButton);
    ASSERT_TRUE(pad.result());
    // Same numbers as the level line above; had the cleared tap at (20, 20) been kept, the box
    // would widen and these values would differ.
    expectDrawing(pad.result()->drawing, {{{0.037, 0.5}, {0.963, 0.5}}}, 13.5);
}

TEST_F(SignaturePadTest, CancellingGivesNothingWhateverWasDrawn) {
    // Both ways of cancelling run against a drawn line, so an empty return comes from cancelling
    // and not from an empty pad.
    const std::vector<std::pair<const char*, std::function<void(SignaturePad&)>>> ways = {
        {"Cancel",
         [](SignaturePad& pad) { QTest::mouseClick(padButton(pad, "cancelButton"), Qt::LeftButton); }},
        {"Escape", [](SignaturePad& pad) { QTest::keyClick(&pad, Qt::Key_Escape); }},
    };
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        bool drawn = false;
        // The steps are queued before showSignaturePad is called and run from the poll timer while
        // that call waits on the open pad.
        whenPadOpens([&, cancel = cancel](SignaturePad& pad) {
            drawStroke(pad.drawingArea(), {{10, 50}, {210, 50}});
            // Recorded before cancelling, to show the line did reach the recorder.
            drawn = pad.drawingArea()->recorder().hasStrokes();
            cancel(pad);
        });
        // An empty optional comes back once the pad is cancelled either way.
        EXPECT_FALSE(showSignaturePad(&harness.window, context(), false, true));
        EXPECT_TRUE(drawn);
    }

    // Control case: when Use is pressed the same call returns a result; opened for initials with
    // remember on, a tap comes back as the centred dot of a square.
    whenPadOpens([](SignaturePad& pad) {
        drawStroke(pad.drawingArea(), {{100, 100}});
        QTest::mouseClick(padButton(pad, "useButton"), Qt::LeftButton);
    });
    const std::optional<PadResult> used = showSignaturePad(&harness.window, context(), true, true);
    ASSERT_TRUE(used);
    EXPECT_TRUE(used->remember);
    expectDrawing(used->drawing, {{{0.5, 0.5}}}, 1.0);
}

// A finger or a pen draws as the mouse does; a second finger on the area
// and a pen hovering between strokes add nothing.
TEST_F(SignaturePadTest, FingerAndPenDrawStrokesThatEndWhenTheyLift) {
    SignaturePad pad(context(), false, false);
    pad.show();
    DrawingArea* area = pad.drawingArea();

    // Touch and tablet events go straight to the area; per the expected strokes, only finger 0 and
    // the pressed pen leave ink.
    QPointingDevice* touchScreen = QTest::createTouchDevice();
    QTest::touchEvent(area, touchScreen).press(0, {10, 50});
    // Finger 1 lands while finger 0 is drawing; it adds nothing, even after finger 0 lifts and
    // finger 1 keeps moving.
    QTest::touchEvent(area, touchScreen).move(0, {110, 50}).press(1, {400, 150});
    QTest::touchEvent(area, touchScreen).move(0, {210, 50}).move(1, {450, 180});
    QTest::touchEvent(area, touchScreen).release(0, {210, 50}).stationary(1);
    QTest::touchEvent(area, touchScreen).move(1, {480, 190});
    QTest::touchEvent(area, touchScreen).release(1, {480, 190});

    // A stylus device with position and pressure, one touch point and three buttons, used to build
    // tablet events by hand.
    const QPointingDevice pen(QStringLiteral("pen"), 4242, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    // Sends a tablet event synchronously, with pressure 0.5 while a button is held and 0
    // otherwise, and the global position mapped from the area's own coordinates.
    const auto penEvent = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
        QTabletEvent event(type, &pen, at, area->mapToGlobal(at), buttons ? 0.5 : 0, 0, 0, 0, 0, 0, {},
                           button, buttons);
        QApplication::sendEvent(area, &event);
    };
    penEvent(QEvent::TabletPress, {300, 20}, Qt::LeftButton, Qt::LeftButton);
    penEvent(QEvent::TabletMove, {300, 120}, Qt::NoButton, Qt::LeftButton);
    penEvent(QEvent::TabletRelease, {300, 120}, Qt::LeftButton, Qt::NoButton);
    penEvent(QEvent::TabletMove, {350, 140}, Qt::NoButton, Qt::NoButton);  // in the air

    // The recorder keeps raw area pixels, not normalised values, and the pen's hover to (350, 140)
    // after lifting is absent.
    EXPECT_EQ(area->recorder().strokes(),
              (std::vector<RawStroke>{{{10, 50}, {110, 50}, {210, 50}}, {{300, 20}, {300, 120}}}));
}

// Far more movement than a save can draw neither stalls the pad nor gives a
// drawing the save would refuse, or one too long to be stored.
TEST_F(SignaturePadTest, AScribbleOfManyThousandPointsStaysWithinWhatASaveDraws) {
    SignaturePad pad(context(), false, false);
    pad.show();
    DrawingArea* area = pad.drawingArea();
    // Each stroke alternates between x 100 and 110, so every move is 10 pixels from the last kept
    // point and none falls to the 1.2 pixel rule; 36,000 moves in all run past the point limit.
    for (int stroke = 0; stroke < 3; ++stroke) {
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 40 + 40 * stroke));
        for (int move = 0; move < 12'000; ++move)
            QTest::mouseMove(area, QPoint(move % 2 == 0 ? 110 : 100, 40 + 40 * stroke));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(100, 40 + 40 * stroke));
        // Lets queued events such as repaints run between strokes.
        QApplication::processEvents();
    }
    // The area still renders to a pixmap after the scribble.
    EXPECT_FALSE(area->grab().isNull());
    QTest::mouseClick(padButton(pad, "useButton"), Qt::LeftButton);
    ASSERT_TRUE(pad.result());
    const InkDrawing& drawing = pad.result()->drawing;
    // Points stop at exactly kMaxInkPoints; the limit is reached within the second stroke, so the
    // third press starts nothing.
    EXPECT_EQ(pointsIn(drawing), kMaxInkPoints);
    EXPECT_EQ(drawing.strokes.size(), 2u) << "the third press comes after the limit";
    // Each stroke stores two numbers per point, x and y, and that count must fit the per-stroke
    // limit of the JSON form.
    for (const InkStroke& stroke : drawing.strokes)
        EXPECT_LE(static_cast<qsizetype>(stroke.size() * 2), kMaxInkJsonStrokeNumbers);
}

// Writes the screenshot into the build tree, then counts pixels of exactly the RGB value tested
// below; more than 500 shows the sample strokes reached the grabbed image.
TEST_F(SignaturePadTest, TheScreenshotShowsTheDrawnSignature) {
    const QString folder = QStringLiteral(QUILLET_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/pad-with-drawing.png");
    ASSERT_TRUE(testing_support::savePadWithDrawing(context(), &harness.window, path));
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    int inkPixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == qRgb(0x0B, 0x2A, 0x6F)) ++inkPixels;
    EXPECT_GT(inkPixels, 500);
}

// The whole application started twice on the same folder and secure store.
class RunningApp {
public:
    // Starts a whole Application against the given drawings folder and secure store, in a fixed
    // en-US light setup, and waits until it reports started so session() and context() can be used
    // at once. Instances built on the same folder and store see each other's stored drawings.
    RunningApp(const QString& drawingsFolder, testing_support::FakeSecureStore& store) {
        testing_support::usePdfiumOfTheBuild();
        window.resize(1280, 720);
        ApplicationSetup setup;
        setup.window = &window;
        setup.secureStore = &store;
        setup.revealWindow = [this] { window.show(); };
        setup.fileDialogs = &dialogs;
        setup.assets = AssetFolder(QStringLiteral(QUILLET_BINARY_DIR "/data"));
        setup.drawingsAt = std::make_shared<StoredDrawingsLocation>(drawingsFolder);
        setup.systemLocales = [] { return QStringList{QStringLiteral("en-US")}; };
        setup.themeVariable = QStringLiteral("light");
        app = new Application(std::move(setup));
        waitUntil([this] { return app->isStarted(); });
    }

    EditingSession& session() { return *app->session(); }
    AppContext& context() { return *app->context(); }

    testing_support::ScriptedFileDialogs dialogs;
    QWidget window;
    Application* app = nullptr;
};

// Whole contents of a file, or an empty array when it cannot be opened, as happens once the file
// is deleted.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stored file cut off half-way is no record: the defaults, no message; the
// next remembered drawing writes a whole file, and the next start reads it.
TEST(SignaturePadRestartTest, ARememberedDrawingOutlivesTheApplicationUntilForgotten) {
    // The torn record is cut off inside the first stroke, so it cannot parse as JSON and the first
    // start must treat it as no record at all.
    QTemporaryDir folder;
    testing_support::FakeSecureStore store;
    const StoredDrawingsLocation location(folder.path());
    const QString file = location.filePath();
    const QByteArray torn = R"({"signature":{"aspect":2.6,"strokes":[[250,500,63,10)";
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(torn);
    }

    InkDrawing drawnSignature;
    {
        RunningApp first(folder.path(), store);
        QApplication::processEvents();
        // Defaults, an empty notice board and no error message: the torn file is dropped silently.
        EXPECT_FALSE(first.session().drawings().signature());
        EXPECT_FALSE(first.session().drawings().rememberOnDevice());
        EXPECT_EQ(first.window.findChild<NoticeBoard*>()->current(), QString());
        EXPECT_FALSE(first.session().errorMessage());

        whenPadOpens([](SignaturePad& pad) {
            testing_support::drawSampleSignature(pad.drawingArea());
            QTest::mouseClick(padButton(pad, "useButton"), Qt::LeftButton);
        });
        // Draws the sample signature through the real pad with remember on, to become the stored
        // record.
        std::optional<PadResult> signature = showSignaturePad(&first.window, first.context(), false, true);
        ASSERT_TRUE(signature);
        ASSERT_TRUE(signature->remember);
        drawnSignature = signature->drawing;
        // Handing the drawing to the session with remember on is what causes the write; the wait
        // ends once the file no longer holds the torn bytes.
        first.session().setDrawing(ItemKind::signature, signature->drawing, signature->remember);
        ASSERT_TRUE(waitUntil([&] { return readAll(file) != torn; }));
    }  // the application finishes its writes as it closes

    // Read after the first application is gone: a whole JSON object with a signature object, a
    // null initials entry, and nothing left at the location's temporary path.
    const QJsonDocument record = QJsonDocument::fromJson(readAll(file));
    ASSERT_TRUE(record.isObject()) << readAll(file).left(200).constData();
    EXPECT_TRUE(record.object().value("signature").isObject());
    EXPECT_TRUE(record.object().value("initials").isNull());
    EXPECT_FALSE(QFile::exists(location.tempPath()));

    {
        RunningApp second(folder.path(), store);
        // The second start must come up with the remembered signature and the remember flag on.
        ASSERT_TRUE(waitUntil([&] { return second.session().drawings().signature() != nullptr; }));
        EXPECT_TRUE(second.session().drawings().rememberOnDevice());
        // Converts the first drawing's points to QPointF so expectDrawing can compare the reloaded
        // drawing within the three-decimal tolerance.
        std::vector<std::vector<QPointF>> expected;
        for (const InkStroke& stroke : drawnSignature.strokes) {
            auto& points = expected.emplace_back();
            for (const InkPoint& point : stroke) points.emplace_back(point.x, point.y);
        }
        expectDrawing(*second.session().drawings().signature(), expected, drawnSignature.aspect);

        // Forgetting removes the file; the third start then finds no record and writes none.
        second.session().forgetDrawings();
        ASSERT_TRUE(waitUntil([&] { return !QFile::exists(file); }));
    }
    RunningApp third(folder.path(), store);
    QApplication::processEvents();
    EXPECT_FALSE(third.session().drawings().signature());
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
