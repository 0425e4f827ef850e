// What the editor's page view shows of the answers is what the saved copy
// shows: for every kind of field, on pages turned each way, on the sample and
// on forms other programs made, the page view drawn offscreen and the copy the
// editor saves drawn by PDFium at the same size agree pixel by pixel inside
// each answered field's box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "every_field_kind.h"
#include "items/items_walk.h"
#include "session/open_with_engine.h"
#include "session/pdfium_engine.h"
#include "session/render_page.h"
#include "session/session_fixtures.h"
#include "ui/editor/page_view.h"
#include "ui/state/editing_session.h"

using namespace quillet;
using testing_support::ItemsWalk;

namespace {

// How far one colour channel (of 255) may differ: a glyph's or a line's
// edge, smoothed differently when the same drawing is scaled.
constexpr int kAntiAliasingTolerance = 24;
constexpr int kWaitMs = 30000;
using testing_support::fieldKinds;

// An answer that changes what a field of another program's form shows: the
// first fillable field of each kind, text cut to the field's length.
std::map<std::string, std::string> oneAnswerPerKind(const EditingSession& session) {
    std::map<std::string, std::string> answers;
    std::set<int> kindsDone;
    for (const FormField& field : session.fillableFields()) {
        const int kind = static_cast<int>(field.kind) * 2 + (field.comb ? 1 : 0);
        if (field.placements.empty() || kindsDone.count(kind)) continue;
        std::string answer;
        if (field.kind == FieldKind::text) {
            answer = field.comb ? "12345678901234567890" : "Quillet 42";
            if (field.maxLen && *field.maxLen > 0)
                answer.resize(std::min<size_t>(answer.size(), *field.maxLen));
        } else if (field.kind == FieldKind::checkbox) {
            // A box ticked already is left: clearing it shows as little as ticking.
            if (!isOnState(field.value) && !field.options.empty()) answer = field.options.front();
        } else if (!field.options.empty()) {
            answer = field.options.back() == field.value ? field.options.front() : field.options.back();
        }
        if (answer.empty() || answer == field.value) continue;
        answers[field.fullName] = answer;
        kindsDone.insert(kind);
    }
    return answers;
}

// The page view as it draws itself, without the markers and items over it.
QImage pictureOf(PageView& view) {
    QImage image(view.size(), QImage::Format_RGB32);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

QImage savedCopyPicture(const std::string& bytes, int page, QSize size) {
    auto opening = openWithEngine(pdfiumEngine(), FileBytes(bytes), kSignedCopySizeLimit, std::nullopt);
    testing_support::awaitFuture(opening);
    const std::shared_ptr<EngineDocument> document = opening.result();
    auto drawing = renderPage(*document, page, size.width(), size.height());
    testing_support::awaitFuture(drawing);
    const RgbaBuffer buffer = drawing.result();
    return QImage(buffer.bytes.data(), buffer.width, buffer.height, buffer.width * 4, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels inside the box whose colour differs by more than the tolerance.
int differingPixels(const QImage& shown, const QImage& saved, const QRect& box) {
    int differing = 0;
    const QRect inside = box.intersected(shown.rect()).intersected(saved.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = shown.pixel(x, y), b = saved.pixel(x, y);
            const int worst = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
            if (worst > kAntiAliasingTolerance) ++differing;
        }
    return differing;
}

// How far, in pixels, an item's drawing may stand from the copy's: the
// overlay and PDFium smooth edges differently and round a stroke's position
// to different sub-pixels.
constexpr int kPlacementSlack = 1;
// Of an item's box, the share of pixels that may still differ beyond the
// tolerance and the slack: glyph and stroke edges that Qt and PDFium cover
// to different degrees.
constexpr double kEdgePixelShare = 0.05;

bool near(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))}) <= kAntiAliasingTolerance;
}

// Pixels of `one` inside the box with no pixel of `other` of the same colour
// within the slack.
int unmatchedPixels(const QImage& one, const QImage& other, const QRect& box) {
    int unmatched = 0;
    const QRect inside = box.intersected(one.rect()).intersected(other.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            bool matched = false;
            for (int dy = -kPlacementSlack; dy <= kPlacementSlack && !matched; ++dy)
                for (int dx = -kPlacementSlack; dx <= kPlacementSlack && !matched; ++dx)
                    matched = other.rect().contains(x + dx, y + dy) &&
                              near(one.pixel(x, y), other.pixel(x + dx, y + dy));
            if (!matched) ++unmatched;
        }
    return unmatched;
}

int inkedPixels(const QImage& image, const QRect& box) {
    int inked = 0;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (!near(image.pixel(x, y), qRgb(255, 255, 255))) ++inked;
    return inked;
}

// Answers the fields in the editor, saves, and compares every page holding an
// answered field: the page view against the saved copy inside each answered
// field's box, and against the page as opened to see that the answer shows.
void expectTheViewShowsTheSavedCopy(ItemsWalk& walk, const std::map<std::string, std::string>& answers,
                                    const std::string& what) {
    EditingSession& session = walk.session();
    std::map<int, std::vector<std::pair<std::string, FieldPlacement>>> boxes;
    for (const FormField& field : session.fields()) {
        const auto answer = answers.find(field.fullName);
        if (answer == answers.end()) continue;
        session.setAnswer(field, answer->second);
        for (const FieldPlacement& placement : field.placements)
            boxes[static_cast<int>(placement.pageIndex)].emplace_back(field.fullName, placement);
    }
    ASSERT_FALSE(boxes.empty()) << what << ": no field to answer";
    auto saving = session.produceSignedCopy();
    testing_support::awaitFuture(saving);
    ASSERT_TRUE(saving.result()) << what << ": " << session.errorMessage().value_or("").toStdString();

    for (const auto& [page, placed] : boxes) {
        session.goToPage(page);
        PageView& view = *walk.page();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] {
                const std::uint64_t revision = session.pagePicture(page).revision;
                return session.pagePicturesCurrent() && revision != 0 && view.imageRevision() == revision;
            },
            kWaitMs))
            << what << ": page " << page + 1 << " never showed the answers";
        const QImage shown = pictureOf(view);
        const QImage saved = savedCopyPicture(*saving.result(), page, shown.size());
        const QImage opened =
            savedCopyPicture(std::string(session.documentBytes()->view()), page, shown.size());
        bool anyChange = false;
        for (const auto& [name, placement] : placed) {
            const double scale = walk.scale();
            const QRect box = QRectF(placement.left * scale, placement.top * scale, placement.width * scale,
                                     placement.height * scale)
                                  .toAlignedRect();
            EXPECT_EQ(differingPixels(shown, saved, box), 0)
                << what << ", page " << page + 1 << ", field " << name << ": the view is not the saved copy";
            anyChange = anyChange || differingPixels(shown, opened, box) > 0;
        }
        EXPECT_TRUE(anyChange) << what << ", page " << page + 1 << ": no answer shows on the page";
    }
}

// Four blank pages turned 0, 90, 180 and 270 degrees.
std::string turnedPages() {
    std::vector<testing_support::FixturePage> pages;
    for (int turn = 0; turn < 4; ++turn)
        pages.push_back({"/MediaBox [0 0 612 792] /Rotate " + std::to_string(90 * turn), ""});
    return testing_support::documentWithPages(pages);
}

// A picture of two colours side by side, 40 × 20 pixels.
ItemPixels twoColourPicture() {
    auto rgba = std::make_shared<std::vector<std::uint8_t>>();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            rgba->insert(rgba->end(),
                         {std::uint8_t(x < 20 ? 200 : 20), 60, std::uint8_t(x < 20 ? 40 : 220), 255});
    return {rgba, 40, 20};
}

// Places one item of every kind on the current page, spread over it.
void placeEveryItemKind(EditingSession& session) {
    const PageSize page = session.pageSize(session.currentPage());
    const auto at = [&page](double x, double y) { return QPointF(page.width * x, page.height * y); };
    const struct {
        ItemKind kind;
        QPointF where;
        std::string text;
    } items[] = {
        {ItemKind::text, at(0.3, 0.15), "Quillet Ag 42\nSecond line"},
        {ItemKind::date, at(0.7, 0.15), ""},
        {ItemKind::check, at(0.2, 0.4), ""},
        {ItemKind::cross, at(0.4, 0.4), ""},
        {ItemKind::signature, at(0.5, 0.6), ""},
        {ItemKind::initials, at(0.3, 0.8), ""},
        {ItemKind::image, at(0.7, 0.8), ""},
    };
    for (const auto& item : items) {
        const ItemPixels pixels = item.kind == ItemKind::image ? twoColourPicture() : ItemPixels{};
        ASSERT_TRUE(session.addItem(item.kind, item.where.x(), item.where.y(), pixels));
        if (!item.text.empty()) session.setItemText(session.items().back().id, item.text);
    }
    session.selectItem(std::nullopt);
}

class SavedLookTest : public testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_PDFIUM(); }
};

TEST_F(SavedLookTest, EveryFieldKindOnPagesTurnedEachWay) {
    ItemsWalk walk;
    ASSERT_TRUE(walk.open(testing_support::everyFieldKind()));
    ASSERT_EQ(walk.session().fields().size(), 4 * (fieldKinds().size() + 1));
    expectTheViewShowsTheSavedCopy(walk, testing_support::everyFieldKindAnswers(walk.session()),
                                   "every kind");
}

TEST_F(SavedLookTest, TheSampleAndFormsOfOtherPrograms) {
    const QDir folder(QStringLiteral(QUILLET_REAL_FORMS));
    QStringList forms{QString()};
    for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        forms << folder.filePath(name);
    int compared = 0;
    for (const QString& path : forms) {
        ItemsWalk walk;
        if (path.isEmpty()) {
            ASSERT_TRUE(walk.openSample());
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            EditingSession& session = walk.session();
            testing_support::awaitFuture(session.openDocument(FileBytes(file.readAll().toStdString()),
                                                              QFileInfo(path).fileName(), std::nullopt));
            // A form the editor does not open (damaged, locked) has nothing to compare.
            if (!session.document()) continue;
            ASSERT_TRUE(testing_support::waitUntil([&] { return walk.editor() && walk.page()->hasImage(); }))
                << path.toStdString();
        }
        const std::map<std::string, std::string> answers = oneAnswerPerKind(walk.session());
        if (answers.empty()) continue;
        expectTheViewShowsTheSavedCopy(walk, answers, path.isEmpty() ? "the sample" : path.toStdString());
        ++compared;
    }
    EXPECT_GE(compared, folder.exists() ? 2 : 1) << "the sample and at least one other form";
}

// The page view with the items over it, drawn offscreen, against the saved
// copy: each item's box within the slack, on an upright page and one turned
// upside down.
TEST_F(SavedLookTest, EveryItemKindOnUprightAndUpsideDownPages) {
    ItemsWalk walk;
    ASSERT_TRUE(walk.open(turnedPages()));
    EditingSession& session = walk.session();
    session.setDrawing(ItemKind::signature, testing_support::lineDrawing(3), false);
    session.setDrawing(ItemKind::initials, testing_support::lineDrawing(1.5), false);
    constexpr int kPagesCompared[] = {0, 2};
    for (int page : kPagesCompared) {
        session.goToPage(page);
        placeEveryItemKind(session);
    }
    auto saving = session.produceSignedCopy();
    testing_support::awaitFuture(saving);
    ASSERT_TRUE(saving.result()) << session.errorMessage().value_or("").toStdString();

    for (int page : kPagesCompared) {
        session.goToPage(page);
        PageView& view = *walk.page();
        ASSERT_TRUE(testing_support::waitUntil([&] { return view.hasImage(); }, kWaitMs));
        QImage shown(view.size(), QImage::Format_RGB32);
        view.render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        const QImage saved = savedCopyPicture(*saving.result(), page, shown.size());
        for (const PlacedItem& item : session.itemsOnPage()) {
            const double scale = walk.scale();
            const QRect box = QRectF(item.x * scale, item.y * scale, item.width * scale, item.height * scale)
                                  .toAlignedRect()
                                  .adjusted(-2, -2, 2, 2);
            const std::string what =
                "page " + std::to_string(page + 1) + ", " + std::string(itemKindLabel(item.kind));
            EXPECT_GT(inkedPixels(saved, box), 0) << what << ": the copy shows it";
            const double allowed = kEdgePixelShare * box.width() * box.height();
            EXPECT_LE(unmatchedPixels(shown, saved, box), allowed)
                << what << ": drawn on screen, not in the copy";
            EXPECT_LE(unmatchedPixels(saved, shown, box), allowed) << what << ": in the copy, not on screen";
        }
    }
}

}  // namespace
