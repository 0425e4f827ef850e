// Drives the real widgets offscreen and writes PNGs of what a user sees: the
// home screen and the editor on the sample's first page, wide (1280 × 720)
// and narrow (600 × 900), light and dark. With --walk it also answers a
// field of the sample and saves the signed copy beside the pictures.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

#include "app_harness.h"
#include "fields/fields_panel_screenshot.h"
#include "pad/pad_screenshot.h"
#include "pdf/read/form_field.h"
#include "screenshot_saving.h"
#include "support/signed_fixtures.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_view.h"
#include "ui/items/page_overlays.h"
#include "ui/shell/app_frame.h"
#include "ui/state/editing_session.h"

namespace {

// Each shape's name goes into the picture file names, and its size is the window size given to the
// harness.
struct Shape {
    const char* name;
    QSize size;
};

// Every theme is paired with every shape, so each stage below writes four pictures, with suffixes
// such as "-wide-light" and "-narrow-dark".
constexpr Shape kShapes[] = {{"wide", {1280, 720}}, {"narrow", {600, 900}}};
constexpr const char* kThemes[] = {"light", "dark"};

// The editor screen is checked for null, so this returns false until a document has opened, and
// then waits on the page view having an image.
bool pageDrawn(const testing_support::AppHarness& harness) {
    const quillet::EditorScreen* editor = harness.app->frame()->editorScreen();
    return editor && editor->pageArea()->pageView()->hasImage();
}

// The visible Sample button is preferred; the action found by object name is the path when no such
// button is found.
bool clickSample(testing_support::AppHarness& harness) {
    auto* sample = harness.find<QAbstractButton>(QStringLiteral("Sample"));
    if (sample) {
        sample->click();
    } else {
        harness.app->frame()->findChild<QAction*>(QStringLiteral("loadSampleAction"))->trigger();
    }
    // Returns false if the page is not drawn before the default wait of waitUntil ends.
    return testing_support::waitUntil([&] { return pageDrawn(harness); });
}

// Answers the sample's first text field and saves the signed copy.
bool walk(const QDir& folder) {
    testing_support::AppHarness harness(QStringLiteral("light"));
    if (!clickSample(harness)) return false;
    quillet::EditingSession& session = *harness.app->session();
    // Only the first text field is answered, then the loop stops; with no text field the save
    // below still runs, with nothing answered.
    for (const quillet::FormField& field : session.fillableFields()) {
        if (field.kind != quillet::FieldKind::text) continue;
        session.setAnswer(field, "Jane Q. Public");
        break;
    }
    // The wait below watches this path, so the saved copy is expected to land here.
    harness.dialogs.saveAnswer = folder.filePath(QStringLiteral("sample-agreement-signed.pdf"));
    auto* save = harness.find<QAbstractButton>(QStringLiteral("Save signed PDF"));
    if (!save) return false;
    save->click();
    // Both conditions are needed: the file can exist while the session is still busy with the
    // save.
    if (!testing_support::waitUntil(
            [&] { return QFileInfo::exists(*harness.dialogs.saveAnswer) && !session.busy(); }))
        return false;
    std::printf("saved %s\n", qPrintable(*harness.dialogs.saveAnswer));
    return testing_support::savePicture(harness.window, folder, QStringLiteral("editor-after-save"));
}

// A signature cut from a photo: dark ink on transparency, as the photo flow leaves it.
quillet::ItemPixels inkPicture() {
    // RGBA8888 keeps the bytes in the order ItemPixels holds them: 360 × 120 × 4 = 172800 bytes,
    // with no row padding since 1440 bytes per row is a multiple of 4.
    QImage picture(360, 120, QImage::Format_RGBA8888);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 24, 60), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path(QPointF(20, 90));
    // The three curves run from x 20 to x 340, inside the 360-pixel width; the 5-pixel pen with
    // round caps keeps the ends soft.
    path.cubicTo(60, -10, 90, 130, 130, 50);
    path.cubicTo(160, 0, 190, 110, 230, 60);
    path.cubicTo(260, 30, 300, 100, 340, 40);
    painter.drawPath(path);
    painter.end();
    const auto* bits = picture.constBits();
    return {std::make_shared<const std::vector<std::uint8_t>>(bits, bits + picture.sizeInBytes()), 360, 120};
}

// Points are in unit coordinates: t runs from 0 to 1 over 60 × loops + 1 points, so x goes from
// 0.04 to 0.96 with a ±0.05 wobble and y swings between 0.15 and 0.85; 6.283 is one full turn, so
// loops = 5 gives 301 points and five loops. A short underline and a single-point dot follow as
// the other two strokes.
quillet::InkDrawing handwriting(int loops, double aspect) {
    quillet::InkDrawing drawing;
    quillet::InkStroke stroke;
    for (int i = 0; i <= 60 * loops; ++i) {
        const double t = i / (60.0 * loops);
        stroke.push_back(
            {0.04 + 0.92 * t + 0.05 * std::cos(t * loops * 6.283), 0.5 - 0.35 * std::sin(t * loops * 6.283)});
    }
    drawing.strokes = {stroke, {{0.1, 0.85}, {0.5, 0.8}, {0.9, 0.86}}, {{0.93, 0.2}}};
    drawing.aspect = aspect;
    return drawing;
}

// Every kind of item on the sample's first page, the text selected.
bool placeEveryItem(testing_support::AppHarness& harness) {
    quillet::EditingSession& session = *harness.app->session();
    // The drawings are set before the signature and initials items are added, so those items are
    // placed with this ink.
    session.setDrawing(quillet::ItemKind::signature, handwriting(5, 4), false);
    session.setDrawing(quillet::ItemKind::initials, handwriting(2, 2), false);
    using quillet::ItemKind;
    // With ok &= every item is still tried after one fails, but the result is false if any failed.
    bool ok = session.addItem(ItemKind::signature, 190, 375);
    ok &= session.addItem(ItemKind::date, 400, 385);
    ok &= session.addItem(ItemKind::check, 63, 298);
    ok &= session.addItem(ItemKind::cross, 480, 560);
    ok &= session.addItem(ItemKind::initials, 540, 720);
    ok &= session.addItem(ItemKind::image, 190, 520, inkPicture());
    ok &= session.addItem(ItemKind::text, 330, 470);
    if (!ok) return false;
    // Text must stay the last item added: items().back() is taken to be the text item here and
    // when it is selected.
    session.setItemText(session.items().back().id, "Jane Q. Public\nFlat 2, 14 Harbour Road");
    session.selectItem(session.items().back().id);
    return true;
}

// The home screen, the editor with the sample and its sheet, in each theme and shape.
bool homeAndEditorPictures(const QDir& folder) {
    bool ok = true;
    for (const char* theme : kThemes) {
        for (const Shape& shape : kShapes) {
            // A fresh harness for each combination, so each home picture starts from a newly
            // opened window.
            testing_support::AppHarness harness(QString::fromLatin1(theme), shape.size);
            const QString suffix =
                QStringLiteral("-%1-%2").arg(QLatin1String(shape.name), QLatin1String(theme));
            ok &= testing_support::savePicture(harness.window, folder, QStringLiteral("home") + suffix);
            if (!clickSample(harness)) {
                std::fprintf(stderr, "the sample's page was not drawn\n");
                ok = false;
                continue;
            }
            ok &= testing_support::savePicture(harness.window, folder, QStringLiteral("editor") + suffix);
            // A missing sheet button is not counted as a failure; only its picture is skipped.
            if (auto* sheet = harness.find<QAbstractButton>(QStringLiteral("Fields & more"))) {
                sheet->click();
                ok &= testing_support::savePicture(harness.window, folder,
                                                   QStringLiteral("editor-sheet") + suffix);
            }
        }
    }
    return ok;
}

// Every item placed, the pad with a drawing and the fields panel with answers, in each theme and shape.
bool itemPadAndFieldsPictures(const QDir& folder) {
    bool ok = true;
    for (const char* theme : kThemes) {
        for (const Shape& shape : kShapes) {
            const QString suffix =
                QStringLiteral("-%1-%2").arg(QLatin1String(shape.name), QLatin1String(theme));
            // Items and fields use separate harnesses, so the fields panel picture shows no placed
            // items.
            testing_support::AppHarness items(QString::fromLatin1(theme), shape.size);
            if (clickSample(items) && placeEveryItem(items)) {
                ok &= testing_support::savePicture(items.window, folder,
                                                   QStringLiteral("editor-items") + suffix);
                const QString pad =
                    folder.filePath(QStringLiteral("pad-drawing") + suffix + QStringLiteral(".png"));
                // The pad helper writes its own file, so the same "wrote" or "could not write"
                // line that savePicture prints is printed here.
                const bool padSaved =
                    testing_support::savePadWithDrawing(*items.app->context(), &items.window, pad);
                std::printf("%s %s\n", padSaved ? "wrote" : "could not write", qPrintable(pad));
                ok &= padSaved;
            } else {
                std::fprintf(stderr, "the items could not be placed\n");
                ok = false;
            }
            testing_support::AppHarness fields(QString::fromLatin1(theme), shape.size);
            if (testing_support::showFieldsPanelWithAnswers(fields)) {
                ok &= testing_support::savePicture(fields.window, folder,
                                                   QStringLiteral("fields-panel") + suffix);
            } else {
                std::fprintf(stderr, "the fields panel did not show\n");
                ok = false;
            }
        }
    }
    return ok;
}

// The editor with a certified document open: the notice tells who signed
// and what the certification allows.
bool signedDocumentPicture(const QDir& folder) {
    // The temporary folder holds the identity's keys for the signing below.
    testing_support::TemporaryFolder keys("quillet-tour-signed");
    testing_support::SigningIdentity identity(keys.path(), "/O=Northstar Studio/CN=Ada Lovelace");
    const std::string bytes = testing_support::signedForm(identity, {2, "/Action /Include /Fields [(Name)]"});
    testing_support::AppHarness harness(QStringLiteral("light"));
    // The document is opened through the session directly, not through a click, and the page being
    // drawn is the only sign awaited.
    harness.app->session()->openDocument(quillet::FileBytes(bytes), QStringLiteral("certified.pdf"),
                                         std::nullopt);
    if (!testing_support::waitUntil([&] { return pageDrawn(harness); })) return false;
    return testing_support::savePicture(harness.window, folder, QStringLiteral("editor-signed-wide-light"));
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, because Qt chooses its platform plugin when the
    // application is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // Removing the flag keeps the folder at index 1 wherever --walk stood: "tour --walk out"
    // becomes ["tour", "out"], so the folder is "out".
    const bool walkToo = arguments.removeAll(QStringLiteral("--walk")) > 0;
    const QDir folder(arguments.value(1, QStringLiteral(QUILLET_BINARY_DIR "/screenshots")));
    // mkpath creates any missing parent folders and does nothing if the folder exists.
    QDir().mkpath(folder.path());

    // Every stage runs even after an earlier one fails; any failure makes the exit code 1.
    bool ok = homeAndEditorPictures(folder);
    ok &= itemPadAndFieldsPictures(folder);
    if (!signedDocumentPicture(folder)) {
        std::fprintf(stderr, "the signed document's page was not drawn\n");
        ok = false;
    }
    // The walk runs last and only with --walk, so its saved copy and picture come after all other
    // pictures.
    if (walkToo && !walk(folder)) {
        std::fprintf(stderr, "the walk through the sample did not finish\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
