// The language files as the application reads them: a damaged file or
// entry falls back to English for what it damages and nothing else, and
// the files shipped with the build load whole and draw in every script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <optional>

#include "fake_secure_store.h"
#include "ui/language/localisation.h"
#include "ui/language/supported_languages.h"
#include "ui/shell/theme.h"
#include "ui/updates/update_check.h"
#include "ui_test_support.h"

using namespace quillet;

namespace {

// This is the assets folder the build writes. It holds the shipped language files that the tests
// below read directly and through Localisation.
const QString kBuiltAssets = QStringLiteral(QUILLET_BINARY_DIR "/data");

// An assets folder with one German file of the given bytes, or none.
class GermanFile {
public:
    // The language folder is always created. With no bytes, the "missing" case has a folder but no
    // German file in it.
    explicit GermanFile(const std::optional<QByteArray>& bytes) {
        QDir(root_.path()).mkpath(kLanguageFolder);
        if (!bytes) return;
        QFile file(QDir(root_.path()).filePath(QString(kLanguageFolder) + "de" + kLanguageFileExtension));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*bytes);
    }
    AssetFolder folder() const { return AssetFolder(root_.path()); }

private:
    // The temporary folder is removed when each case's GermanFile goes out of scope, so no case
    // sees another case's file.
    QTemporaryDir root_;
};

TEST(LanguageFileTest, ADamagedFileOrEntryShowsTheEnglishForWhatItDamages) {
    const QString update = QString::fromUtf8(kUpdateMessage);
    // Translations are keyed by the English text itself, so the update message's UTF-8 bytes are
    // spliced into the JSON as its key.
    const QByteArray updateKey = update.toUtf8();
    const TranslationValues versions{{"v", "1.1.0"}, {"cur", "1.0.4"}};
    const QString englishUpdate =
        "Version 1.1.0 is ready. You have version 1.0.4. Download it and install it "
        "over this one; your records are kept.";
    struct Case {
        const char* what;
        std::optional<QByteArray> file;
        QString undo;           // what "Undo" shows
        QString updateMessage;  // what the update message shows with its versions
    };
    // Each damage affects only the entries it touches. Non-string, empty and blank values fall
    // back to English. A translation that drops a placeholder falls back even though "Undo" in the
    // same file still translates. The last case translates the update message and leaves the
    // absent "Undo" in English.
    const Case cases[] = {
        {"missing", std::nullopt, "Undo", englishUpdate},
        {"empty", "", "Undo", englishUpdate},
        {"not JSON", "Undo = Rückgängig", "Undo", englishUpdate},
        {"cut short", R"({"Undo": "Rückgängig", )", "Undo", englishUpdate},
        {"not an object", R"(["Undo", "Rückgängig"])", "Undo", englishUpdate},
        {"a number and a null", R"({"Undo": 3, ")" + updateKey + R"(": null})", "Undo", englishUpdate},
        {"empty and blank strings", R"({"Undo": "", ")" + updateKey + R"(": "  "})", "Undo", englishUpdate},
        {"a placeholder dropped",
         R"({"Undo": "Rückgängig", ")" + updateKey + R"(": "Version {v} ist bereit."})", "Rückgängig",
         englishUpdate},
        {"both placeholders kept", R"({")" + updateKey + R"(": "Version {v} ist bereit, Sie haben {cur}."})",
         "Undo", "Version 1.1.0 ist bereit, Sie haben 1.0.4."},
    };
    for (const Case& c : cases) {
        GermanFile file(c.file);
        Localisation localisation(file.folder(), nullptr);
        localisation.loadLanguage("de");
        // Even a missing or unreadable file leaves "de" as the current language; only the affected
        // texts show in English.
        EXPECT_EQ(localisation.currentLanguage(), "de") << c.what;
        EXPECT_EQ(localisation.translate("Undo"), c.undo) << c.what;
        EXPECT_EQ(localisation.translate(update, versions), c.updateMessage) << c.what;
    }
}

TEST(LanguageFileTest, AStoredLanguageOutsideTheListFallsToDetectionThenEnglish) {
    struct Case {
        QString stored;
        QStringList system;
        QString expected;
    };
    // A stored code outside the list defers to the system locales, in order, then to English. For
    // he-IL then de-DE the result is de. An empty stored value with pt-BR gives pt. Stored "EN"
    // gives ja, so an uppercase code counts as outside the list.
    const Case cases[] = {
        {"xx", {"he-IL", "de-DE"}, "de"},
        {"xx", {"nl-NL"}, "en"},
        {"", {"pt-BR"}, "pt"},
        {"EN", {"ja-JP"}, "ja"},
    };
    for (const Case& c : cases) {
        testing_support::FakeSecureStore store;
        store.values[kLanguageKey] = c.stored;
        Localisation localisation(AssetFolder(kBuiltAssets), &store, [&c] { return c.system; });
        // restoreLanguage returns a future, and it is awaited before the current language is read.
        testing_support::awaitFuture(localisation.restoreLanguage());
        EXPECT_EQ(localisation.currentLanguage(), c.expected) << c.stored.toStdString();
    }
}

// The shipped file of a language, as JSON members.
QJsonObject shippedMembers(const QString& code) {
    QFile file(kBuiltAssets + "/" + kLanguageFolder + code + kLanguageFileExtension);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << code.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(LanguageFileTest, EveryShippedFileLoadsWholeThroughTheApplicationsReader) {
    for (const SupportedLanguage& language : kSupportedLanguages) {
        const QString code = language.code;
        // English is the default and has no file to compare against, so it is skipped.
        if (code == kDefaultLanguage.code) continue;
        const QJsonObject members = shippedMembers(code);
        Localisation localisation(AssetFolder(kBuiltAssets), nullptr);
        localisation.loadLanguage(code);
        ASSERT_FALSE(members.isEmpty()) << language.code;
        // The table must hold as many entries as the file has members. An entry the reader refused
        // would make the table smaller.
        EXPECT_EQ(localisation.table().size(), static_cast<size_t>(members.size()))
            << language.code << ": an entry the reader refuses shows in English";
        // The size notice is built with its number and found through "{n}".
        const QString notice = localisation.translate("The file is larger than 50 MB.");
        // The notice must contain "50" and differ from the English, which shows both that the
        // translation was used and that the number was filled in.
        EXPECT_TRUE(notice.contains("50")) << language.code;
        EXPECT_NE(notice, "The file is larger than 50 MB.") << language.code;
    }
}

// Wide enough for any text of the files on one line.
constexpr qreal kOneLine = 1e6;

// Glyph 0 is the font's "missing" box.
bool drawsEveryGlyph(const QString& text, const QFont& font, QString* missing) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    // A single line as wide as kOneLine keeps any text on one line, so one pass over its glyph
    // runs covers the whole text.
    layout.createLine().setLineWidth(kOneLine);
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // If any run contains glyph index 0, the run's font could not draw one of its characters.
        // The family name of that run's font is reported as the one that failed.
        if (run.glyphIndexes().contains(0)) {
            *missing = run.rawFont().familyName();
            return false;
        }
    }
    return true;
}

TEST(LanguageFileTest, EveryTextOfEveryLanguageHasGlyphsInTheInterfaceFontOrItsFallbacks) {
    // The interface font is registered from the built assets before the application font is read
    // for the layouts.
    ASSERT_TRUE(registerInterfaceFont(AssetFolder(kBuiltAssets)));
    const QFont font = QApplication::font();
    for (const SupportedLanguage& language : kSupportedLanguages) {
        // Every language's own name is checked, English included. Only languages other than the
        // default add the values of their shipped file.
        QStringList texts{QString::fromUtf8(language.name)};
        if (QString(language.code) != kDefaultLanguage.code) {
            const QJsonObject members = shippedMembers(language.code);
            for (auto member = members.begin(); member != members.end(); ++member)
                texts << member.value().toString();
        }
        for (const QString& text : texts) {
            QString fallback;
            EXPECT_TRUE(drawsEveryGlyph(text, font, &fallback))
                << language.code << ": a box in \"" << text.toStdString() << "\" (" << fallback.toStdString()
                << ")";
        }
    }
}

}  // namespace
