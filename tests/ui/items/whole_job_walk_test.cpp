// The whole job through the real widgets, as a user does it: the sample,
// a drawn signature and initials, a signature from a photo, text, a date, a
// check mark and a cross, every field answered through its marker, the
// answers locked, and the signed copy saved. The copy must pass the check
// after saving, qpdf --check, and pdftotext must find the text and the date.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "items_walk.h"
#include "pad/pad_drawing.h"
#include "photo/photo_like_picture.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/editor/side_panel.h"
#include "ui/items/field_marker.h"
#include "ui/pad/drawing_area.h"

using namespace quillet;
using testing_support::ItemsWalk;
using testing_support::ModalAnswer;
using testing_support::waitUntil;

namespace {

// Types into the text dialog that opens and confirms it.
void typeAndConfirm(QWidget* modal, const QString& text) {
    auto* dialog = qobject_cast<TextEntryDialog*>(modal);
    ASSERT_TRUE(dialog);
    if (auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"))) {
        line->selectAll();
        QTest::keyClicks(line, text);
    } else {
        auto* block = dialog->findChild<QPlainTextEdit*>(QStringLiteral("textEntry"));
        ASSERT_TRUE(block);
        block->selectAll();
        QTest::keyClicks(block, text);
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
}

// Draws on the pad once it opens and chooses "Use".
void drawOnNextPad() {
    testing_support::whenPadOpens([](SignaturePad& pad) {
        testing_support::drawSampleSignature(pad.drawingArea());
        QTest::mouseClick(pad.findChild<QPushButton*>(QStringLiteral("useButton")), Qt::LeftButton);
    });
}

std::optional<QString> run(const QString& program, const QStringList& arguments, int* exitCode) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

TEST(WholeJobWalkTest, SignInitialTypeDateTickCrossAnswerLockAndSave) {
    SKIP_WITHOUT_PDFIUM();
    ItemsWalk walk;
    ASSERT_TRUE(walk.openSample());
    EditingSession& session = walk.session();
    const auto chip = [&](ItemKind kind) {
        ItemChip* found = walk.chip(kind);
        EXPECT_TRUE(found);
        QTest::mouseClick(found, Qt::LeftButton);
    };
    const auto count = [&](ItemKind kind) {
        return std::count_if(session.items().begin(), session.items().end(),
                             [kind](const PlacedItem& item) { return item.kind == kind; });
    };

    // A signature and initials, each drawn on the pad the first time its chip is chosen.
    drawOnNextPad();
    chip(ItemKind::signature);
    ASSERT_TRUE(session.drawings().signature()) << "the pad gave a drawing";
    ASSERT_EQ(session.armedKind(), ItemKind::signature);
    walk.tap(QPointF(190, 375));
    drawOnNextPad();
    chip(ItemKind::initials);
    ASSERT_TRUE(session.drawings().initials());
    walk.tap(QPointF(540, 720));

    // A signature cut out of a photo of paper.
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("signature.jpg"));
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testing_support::makePhotoLikePicture().jpeg);
    }
    walk.harness.dialogs.pictureAnswer = photo;
    auto* fromPhoto = walk.harness.find<QPushButton>(QStringLiteral("Signature from a photo"));
    ASSERT_TRUE(fromPhoto);
    QTest::mouseClick(fromPhoto, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return count(ItemKind::image) == 1; })) << "the photo's signature was placed";

    // Text, a date, a check mark in the box and a cross.
    {
        ModalAnswer answer(
            [](QWidget* modal) { typeAndConfirm(modal, QStringLiteral("Signed in Bristol")); });
        chip(ItemKind::text);
        walk.tap(QPointF(330, 470));
        EXPECT_EQ(answer.seen(), 1);
    }
    chip(ItemKind::date);
    walk.tap(QPointF(400, 385));
    chip(ItemKind::check);
    walk.tap(QPointF(63, 298));
    chip(ItemKind::cross);
    walk.tap(QPointF(480, 560));
    chip(ItemKind::cross);
    EXPECT_FALSE(session.armedKind());
    for (ItemKind kind : {ItemKind::signature, ItemKind::initials, ItemKind::image, ItemKind::text,
                          ItemKind::date, ItemKind::check, ItemKind::cross})
        EXPECT_EQ(count(kind), 1) << itemKindLabel(kind);
    const std::string dateText = [&] {
        for (const PlacedItem& item : session.items())
            if (item.kind == ItemKind::date) return item.text;
        return std::string();
    }();

    // Every field answered through its marker on the page, which opens the fields panel's editor.
    const std::map<std::string, QString> typed = {{"client_name", QStringLiteral("Jane Q. Public")},
                                                  {"client_email", QStringLiteral("jane@example.com")},
                                                  {"start_date", QStringLiteral("1 April 2026")}};
    for (FieldMarker* marker : walk.overlays()->markers()) {
        const FormField field = marker->field();
        if (field.kind == FieldKind::text) {
            ASSERT_TRUE(typed.count(field.fullName)) << field.fullName;
            ModalAnswer answer([&](QWidget* modal) { typeAndConfirm(modal, typed.at(field.fullName)); });
            QTest::mouseClick(marker, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
            EXPECT_EQ(answer.seen(), 1) << field.fullName;
        } else {
            QTest::mouseClick(marker, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        }
    }
    EXPECT_EQ(session.changedCount(), static_cast<int>(session.fillableFields().size()));
    EXPECT_EQ(session.changedCount(), 4);

    // Lock the answers and save.
    auto* lock = walk.harness.find<QCheckBox>(QStringLiteral("Lock the answers"));
    ASSERT_TRUE(lock);
    QTest::mouseClick(lock, Qt::LeftButton);
    ASSERT_TRUE(session.lockAnswers());
    const QString saved = folder.filePath(QStringLiteral("sample-agreement-signed.pdf"));
    walk.harness.dialogs.saveAnswer = saved;
    auto* save = walk.harness.find<QPushButton>(QStringLiteral("Save signed PDF"));
    ASSERT_TRUE(save);
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(saved) && !session.busy(); }, 60000))
        << session.errorMessage().value_or(QString()).toStdString();
    ASSERT_FALSE(session.errorMessage()) << session.errorMessage()->toStdString();
    ASSERT_TRUE(session.lastCheck()) << "both engines read the copy back";
    EXPECT_EQ(session.lastCheck()->pages, 2);
    EXPECT_EQ(session.lastCheck()->items, 7);
    EXPECT_EQ(session.lastCheck()->fields, 4);

    int exitCode = -1;
    if (const std::optional<QString> out =
            run(QStringLiteral("qpdf"), {QStringLiteral("--check"), saved}, &exitCode)) {
        EXPECT_EQ(exitCode, 0) << out->toStdString();
    } else {
        ADD_FAILURE() << "qpdf is not installed";
    }
    if (const std::optional<QString> text =
            run(QStringLiteral("pdftotext"), {saved, QStringLiteral("-")}, &exitCode)) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(text->contains(QStringLiteral("Signed in Bristol"))) << text->toStdString();
        EXPECT_TRUE(text->contains(QString::fromStdString(dateText))) << dateText;
        EXPECT_TRUE(text->contains(QStringLiteral("jane@example.com"))) << "the locked answers are page text";
    } else {
        ADD_FAILURE() << "pdftotext is not installed";
    }
}

}  // namespace
