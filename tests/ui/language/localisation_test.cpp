/*
 * Tests Localisation and the supported-language list against temporary asset folders and a fake
 * store. LanguageAssets writes JSON language files into a QTemporaryDir, and its folder() is
 * handed to Localisation. The optional third constructor argument supplies the system language
 * list, so detection does not depend on the machine. The tests cover loading and caching, fallback
 * to English, detection, and which calls write to the store.
 */
#include "ui/language/localisation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fake_secure_store.h"
#include "ui/language/supported_languages.h"
#include "ui_test_support.h"

using namespace quillet;
using testing_support::FakeSecureStore;

namespace {

// An assets folder holding the given language files.
struct LanguageAssets {
    QTemporaryDir root;

    // The language folder is created first so that write() can open files inside it. Paths are
    // built as kLanguageFolder + code + kLanguageFileExtension under the temporary root.
    explicit LanguageAssets(std::initializer_list<std::pair<const char*, const char*>> files) {
        EXPECT_TRUE(QDir(root.path()).mkpath(kLanguageFolder));
        for (const auto& [code, json] : files) write(code, json);
    }
    void write(const QString& code, const QByteArray& json) {
        QFile file(path(code));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    QString path(const QString& code) const {
        return QDir(root.path()).filePath(kLanguageFolder + code + kLanguageFileExtension);
    }
    AssetFolder folder() const { return AssetFolder(root.path()); }
};

TEST(SupportedLanguagesTest, ListsSeventeenLanguagesWithEnglishFirst) {
    EXPECT_EQ(kSupportedLanguages.size(), 17u);
    EXPECT_STREQ(kDefaultLanguage.code, "en");
    EXPECT_EQ(QString::fromUtf8(findSupportedLanguage(u"zh")->name), QString::fromUtf8("中文"));
    EXPECT_EQ(findSupportedLanguage(u"he"), nullptr);
}

// The non-string "Save" member is dropped, so that key comes back untranslated. After the file is
// deleted, loading "de" again still gives German, so the table is kept for the run. Every
// loadLanguage call emits currentLanguageChanged, including a repeat of "de", which makes 3
// changes.
TEST(LocalisationTest, LoadsALanguageFileOncePerRun) {
    LanguageAssets assets({{"de", R"({"Undo": "Rückgängig", "Save": 3})"}});
    Localisation localisation(assets.folder(), nullptr);
    int changes = 0;
    QObject::connect(&localisation, &Localisation::currentLanguageChanged, [&] { ++changes; });

    localisation.loadLanguage("de");
    EXPECT_EQ(localisation.currentLanguage(), "de");
    EXPECT_EQ(localisation.translate("Undo"), "Rückgängig");
    EXPECT_EQ(localisation.translate("Save"), "Save");

    ASSERT_TRUE(QFile::remove(assets.path("de")));
    localisation.loadLanguage("en");
    EXPECT_EQ(localisation.translate("Undo"), "Undo");
    localisation.loadLanguage("de");
    EXPECT_EQ(localisation.translate("Undo"), "Rückgängig") << "not read again";
    EXPECT_EQ(changes, 3);
}

// Broken JSON or a missing file keeps the requested code with an empty table, so English texts
// show. An unsupported code such as "xx" becomes "en".
TEST(LocalisationTest, FallsBackToEnglishTextsWhenALanguageCannotBeUsed) {
    LanguageAssets assets({{"fr", "{not json"}});
    Localisation localisation(assets.folder(), nullptr);
    localisation.loadLanguage("fr");
    EXPECT_EQ(localisation.currentLanguage(), "fr");
    EXPECT_TRUE(localisation.table().empty());
    localisation.loadLanguage("es");  // no file at all
    EXPECT_EQ(localisation.currentLanguage(), "es");
    EXPECT_TRUE(localisation.table().empty());
    localisation.loadLanguage("xx");
    EXPECT_EQ(localisation.currentLanguage(), "en");
}

// The first supported entry wins. "he-IL" is skipped and "de-DE" gives "de", "in-ID" gives "id"
// while "iw" gives "en", and region or script parts are dropped ("zh-Hant-TW" gives "zh"). An
// empty list, or one with only unsupported entries, gives "en".
TEST(LocalisationTest, DetectsTheFirstSystemLanguageInTheList) {
    LanguageAssets assets({});
    const std::pair<QStringList, QString> cases[] = {
        {{"he-IL", "de-DE"}, "de"}, {{"iw"}, "en"}, {{"in-ID", "fr"}, "id"}, {{"zh-Hant-TW"}, "zh"},
        {{"pt-BR"}, "pt"},          {{}, "en"},     {{"C", "xx-YY"}, "en"},
    };
    for (const auto& [system, expected] : cases) {
        Localisation localisation(assets.folder(), nullptr, [list = system] { return list; });
        EXPECT_EQ(localisation.detectLanguage(), expected) << system.join(',').toStdString();
    }
}

// loadLanguage never writes to the store, while setLanguage does. An unsupported choice is stored
// as "en". When the store fails, the language still switches.
TEST(LocalisationTest, StoresTheUsersChoiceButNotWhatStartUpLoads) {
    LanguageAssets assets({});
    FakeSecureStore store;
    Localisation localisation(assets.folder(), &store, [] { return QStringList{"ru-RU"}; });
    localisation.loadLanguage("de");
    EXPECT_EQ(store.writes, 0);
    localisation.setLanguage("ja");
    EXPECT_EQ(store.values[kLanguageKey], "ja");
    localisation.setLanguage("xx");
    EXPECT_EQ(store.values[kLanguageKey], "en");

    store.broken = true;
    localisation.setLanguage("ko");
    EXPECT_EQ(localisation.currentLanguage(), "ko") << "a failure to store is ignored";
}

// restoreLanguage returns a future that is awaited before checking. A stored supported code wins.
// An unsupported stored code, no stored value, or a broken store falls back to the language
// detected from "ru-RU". No case writes to the store.
TEST(LocalisationTest, StartsWithTheStoredChoiceOrTheDetectedLanguage) {
    LanguageAssets assets({});
    struct Case {
        std::optional<QString> stored;
        bool broken;
        QString expected;
    };
    const Case cases[] = {
        {"tr", false, "tr"},
        {"xx", false, "ru"},
        {std::nullopt, false, "ru"},
        {"tr", true, "ru"},
    };
    for (const Case& c : cases) {
        FakeSecureStore store;
        if (c.stored) store.values[kLanguageKey] = *c.stored;
        store.broken = c.broken;
        Localisation localisation(assets.folder(), &store, [] { return QStringList{"ru-RU"}; });
        testing_support::awaitFuture(localisation.restoreLanguage());
        EXPECT_EQ(localisation.currentLanguage(), c.expected);
        EXPECT_EQ(store.writes, 0);
    }
}

}  // namespace
