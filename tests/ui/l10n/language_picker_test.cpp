// The language picker of the app bar, driven through the whole application:
// a choice rebuilds every text in the new language and direction, keeps the
// session and is stored for the next run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QToolButton>

#include "l10n_app.h"
#include "pdf/read/form_field.h"
#include "ui/language/supported_languages.h"
#include "ui/shell/app_bar.h"
#include "ui/state/editing_session.h"

using namespace quillet;
using testing_support::L10nApp;
using testing_support::waitUntil;

namespace {

// Clicks the sample button and waits until the session holds a document and is no longer busy. It
// returns false if waitUntil gives up, so callers assert on it before they touch the session.
bool openSample(L10nApp& harness) {
    harness.find<QAbstractButton>(QStringLiteral("sampleButton"))->click();
    return waitUntil([&] { return harness.app->session()->document() && !harness.app->session()->busy(); });
}

// The harness starts in Japanese, so the tooltip is in Japanese while each entry keeps its own
// name. The menu must match kSupportedLanguages in count and in order, index by index, and only
// the entry whose code is "ja" is checked.
TEST(LanguagePickerTest, OffersTheSeventeenLanguagesUnderTheirOwnNamesWithTheCurrentOneChecked) {
    L10nApp harness(QStringLiteral("ja"));
    auto* picker = harness.find<QToolButton>(QStringLiteral("languagePicker"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->toolTip(), QStringLiteral("言語"));
    const QList<QAction*> entries = picker->menu()->actions();
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(kSupportedLanguages.size()));
    for (size_t i = 0; i < kSupportedLanguages.size(); ++i) {
        EXPECT_EQ(entries[i]->text(), QString::fromUtf8(kSupportedLanguages[i].name));
        EXPECT_EQ(entries[i]->isChecked(), QString(kSupportedLanguages[i].code) == "ja") << i;
    }
}

// Builds up state that a rebuild could lose: one answer, one check item and at least one undo
// step. After picking German, it checks the new texts and the stored choice, then that the
// document, answers, item count and undo depth are unchanged.
TEST(LanguagePickerTest, AChoiceRebuildsEveryTextAndKeepsTheSession) {
    L10nApp harness;
    ASSERT_TRUE(openSample(harness));
    EditingSession& session = *harness.app->session();
    const std::vector<FormField> fields = session.fillableFields();
    ASSERT_FALSE(fields.empty());
    session.setAnswer(fields.front(), "Jane Q. Public");
    ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    const auto document = session.document();
    const FieldAnswers answers = session.answers();
    const size_t items = session.items().size();
    const size_t undoSteps = session.undoStack().size();
    ASSERT_GT(undoSteps, 0u);

    // A choice made through the picker writes the code under kLanguageKey in the harness's store.
    // Start-up does not do this (see StartsInTheStoredLanguage).
    ASSERT_TRUE(harness.pick(QStringLiteral("de")));
    EXPECT_EQ(harness.app->localisation().currentLanguage(), "de");
    EXPECT_EQ(harness.store.values[kLanguageKey], "de");
    EXPECT_EQ(harness.window.accessibleName(), QStringLiteral("Quillet – morvane"));
    EXPECT_EQ(harness.find<QAbstractButton>(QStringLiteral("sampleButton"))->text(), "Beispiel");
    EXPECT_EQ(harness.find<QToolButton>(QStringLiteral("startOverButton"))->toolTip(), "Neu beginnen");
    EXPECT_EQ(harness.find<QToolButton>(QStringLiteral("Undo"))->toolTip(), QStringLiteral("Rückgängig"));
    // No text of the old frame is left behind.
    QCoreApplication::processEvents();
    for (QAbstractButton* button : harness.window.findChildren<QAbstractButton*>())
        EXPECT_NE(button->text(), QStringLiteral("Sample"));

    // The same document object is expected, so the language change must not reload or reopen the
    // file.
    EXPECT_EQ(session.document(), document);
    EXPECT_EQ(session.answers().entries(), answers.entries());
    EXPECT_EQ(session.items().size(), items);
    EXPECT_EQ(session.undoStack().size(), undoSteps);
    EXPECT_TRUE(harness.app->frame()->editorScreen()) << "the editor stays open";
}

// The cases alternate between right to left and left to right, so every pick changes direction.
// Each pick checks the application-wide direction, the frame's direction and the default QLocale;
// after "ur", QLocale().name() must start with "ur".
TEST(LanguagePickerTest, ArabicAndUrduLayOutTheWindowFromRightToLeft) {
    L10nApp harness;
    const struct {
        const char* code;
        Qt::LayoutDirection direction;
    } cases[] = {
        {"ar", Qt::RightToLeft}, {"de", Qt::LeftToRight}, {"ur", Qt::RightToLeft}, {"en", Qt::LeftToRight}};
    for (const auto& c : cases) {
        ASSERT_TRUE(harness.pick(c.code)) << c.code;
        EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction) << c.code;
        EXPECT_EQ(harness.app->frame()->layoutDirection(), c.direction) << c.code;
        EXPECT_EQ(QLocale().name().left(2), QString(c.code)) << c.code;
    }
}

// The test is skipped when Qt's German catalog is absent from Qt's translations path. Each pick
// must then leave QCoreApplication::translate returning the expected text for Qt's own "Cancel" in
// the "QPlatformTheme" context.
TEST(LanguagePickerTest, QtsOwnButtonsFollowTheLanguageWhereQtShipsTheirTranslations) {
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(translations + "/qtbase_de.qm"))
        GTEST_SKIP() << "no qtbase_de.qm in " << translations.toStdString();
    L10nApp harness;
    const struct {
        const char* code;
        const char* cancel;
    } cases[] = {
        {"de", "Abbrechen"}, {"pt", "Cancelar"},  // Qt ships Brazilian Portuguese only
        {"zh", "取消"},                           // and Chinese as spoken in China
        {"sw", "Cancel"},                         // no Swahili: Qt's English stays
        {"en", "Cancel"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(harness.pick(c.code));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel))
            << c.code;
    }
}

// store.writes stays 0 because reading the stored choice at start-up writes nothing back.
TEST(LanguagePickerTest, StartsInTheStoredLanguage) {
    L10nApp harness(QStringLiteral("de"));
    EXPECT_EQ(harness.find<QAbstractButton>(QStringLiteral("sampleButton"))->text(), "Beispiel");
    EXPECT_EQ(harness.store.writes, 0) << "start-up does not store what it read";
}

}  // namespace
