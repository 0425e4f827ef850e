// The whole job through the real widgets, as a user does it: the sample,
// a drawn signature and initials, a signature from a photo, text, a date, a
// check mark and a cross, every field answered through its marker, the
// answers locked, and the signed copy saved. The copy must pass the check
// after saving, qpdf --check, and pdftotext must find the text and the date.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "items_walk.h"
#include "pad/pad_drawing.h"
#include "photo/photo_like_picture.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/editor/side_panel.h"
#include "ui/items/field_marker.h"
#include "ui/pad/drawing_area.h"
#include "ui/photo/photo_tune_dialog.h"

using namespace quillet;
using testing_support::ItemsWalk;
using testing_support::ModalAnswer;
using testing_support::typeAndConfirm;
using testing_support::waitUntil;

namespace {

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

// The walk's steps, in the order a user takes them.
class WholeJobWalkTest : public ::testing::Test {
protected:
    EditingSession& session() { return walk.session(); }

    void choose(ItemKind kind) {
        ItemChip* found = walk.chip(kind);
        ASSERT_TRUE(found);
        QTest::mouseClick(found, Qt::LeftButton);
    }

    long count(ItemKind kind) {
        return std::count_if(session().items().begin(), session().items().end(),
                             [kind](const PlacedItem& item) { return item.kind == kind; });
    }

    // A signature and initials, each drawn on the pad the first time its chip is chosen.
    void placeDrawnSignatureAndInitials() {
        drawOnNextPad();
        choose(ItemKind::signature);
        ASSERT_TRUE(session().drawings().signature()) << "the pad gave a drawing";
        ASSERT_EQ(session().armedKind(), ItemKind::signature);
        walk.tap(QPointF(190, 375));
        drawOnNextPad();
        choose(ItemKind::initials);
        ASSERT_TRUE(session().drawings().initials());
        walk.tap(QPointF(540, 720));
    }

    // A signature cut out of a photo of paper.
    void placeSignatureFromPhoto() {
        const QString photo = folder.filePath(QStringLiteral("signature.jpg"));
        {
            QFile file(photo);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(testing_support::makePhotoLikePicture().jpeg);
        }
        walk.harness.dialogs.pictureAnswer = photo;
        auto* fromPhoto = walk.harness.find<QPushButton>(QStringLiteral("Signature from a photo"));
        ASSERT_TRUE(fromPhoto);
        // The photo is taken as the crop and tune dialog first shows it.
        QTimer useAsItIs;
        QObject::connect(&useAsItIs, &QTimer::timeout, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<PhotoTuneDialog*>(widget); dialog && dialog->isVisible())
                    dialog->findChild<QAbstractButton*>(QStringLiteral("useButton"))->click();
        });
        useAsItIs.start(10);
        QTest::mouseClick(fromPhoto, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return count(ItemKind::image) == 1; }))
            << "the photo's signature was placed";
    }

    // Text, a date, a check mark in the box and a cross; gives the date's text.
    std::string placeTextDateTickAndCross() {
        {
            ModalAnswer answer(
                [](QWidget* modal) { typeAndConfirm(modal, QStringLiteral("Signed in Bristol")); });
            choose(ItemKind::text);
            walk.tap(QPointF(330, 470));
            EXPECT_EQ(answer.seen(), 1);
        }
        choose(ItemKind::date);
        walk.tap(QPointF(400, 385));
        choose(ItemKind::check);
        walk.tap(QPointF(63, 298));
        choose(ItemKind::cross);
        walk.tap(QPointF(480, 560));
        choose(ItemKind::cross);
        EXPECT_FALSE(session().armedKind());
        for (const PlacedItem& item : session().items())
            if (item.kind == ItemKind::date) return item.text;
        return std::string();
    }

    // Every field answered through its marker on the page, which opens the fields panel's editor.
    void answerEveryFieldThroughItsMarker() {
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
    }

    // Locks the answers and saves to `saved`.
    void lockAndSave(const QString& saved) {
        auto* lock = walk.harness.find<QCheckBox>(QStringLiteral("Lock the answers"));
        ASSERT_TRUE(lock);
        QTest::mouseClick(lock, Qt::LeftButton);
        ASSERT_TRUE(session().lockAnswers());
        walk.harness.dialogs.saveAnswer = saved;
        auto* save = walk.harness.find<QPushButton>(QStringLiteral("Save signed PDF"));
        ASSERT_TRUE(save);
        QTest::mouseClick(save, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(saved) && !session().busy(); }, 60000))
            << session().errorMessage().value_or(QString()).toStdString();
        ASSERT_FALSE(session().errorMessage()) << session().errorMessage()->toStdString();
    }

    ItemsWalk walk;
    QTemporaryDir folder;
};

// qpdf finds the copy sound and pdftotext finds the typed text, the date and the locked answers.
void expectOraclesReadTheCopy(const QString& saved, const std::string& dateText) {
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

TEST_F(WholeJobWalkTest, SignInitialTypeDateTickCrossAnswerLockAndSave) {
    SKIP_WITHOUT_PDFIUM();
    ASSERT_TRUE(walk.openSample());
    ASSERT_NO_FATAL_FAILURE(placeDrawnSignatureAndInitials());
    ASSERT_NO_FATAL_FAILURE(placeSignatureFromPhoto());
    const std::string dateText = placeTextDateTickAndCross();
    for (ItemKind kind : {ItemKind::signature, ItemKind::initials, ItemKind::image, ItemKind::text,
                          ItemKind::date, ItemKind::check, ItemKind::cross})
        EXPECT_EQ(count(kind), 1) << itemKindLabel(kind);

    ASSERT_NO_FATAL_FAILURE(answerEveryFieldThroughItsMarker());
    EXPECT_EQ(session().changedCount(), static_cast<int>(session().fillableFields().size()));
    EXPECT_EQ(session().changedCount(), 4);

    const QString saved = folder.filePath(QStringLiteral("sample-agreement-signed.pdf"));
    ASSERT_NO_FATAL_FAILURE(lockAndSave(saved));
    ASSERT_TRUE(session().lastCheck()) << "both engines read the copy back";
    EXPECT_EQ(session().lastCheck()->pages, 2);
    EXPECT_EQ(session().lastCheck()->items, 7);
    EXPECT_EQ(session().lastCheck()->fields, 4);
    expectOraclesReadTheCopy(saved, dateText);
}

}  // namespace
