#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "platform/asset_folder.h"
#include "platform/secure_store.h"
#include "ui/language/translation_table.h"

namespace quillet {

// The user's last choice of language in the secure store.
inline constexpr char kLanguageKey[] = "qk.lang.v1";
// Language files among the assets: folder + code + extension.
inline constexpr char kLanguageFolder[] = "assets/l10n/";
inline constexpr char kLanguageFileExtension[] = ".json";

// The interface language: the current language's code, its translation
// table and the user's stored choice. English texts are the keys. Lives on
// the UI thread; the application rebuilds when currentLanguageChanged.
class Localisation : public QObject {
    Q_OBJECT

public:
    // The operating system's preferred locales, most preferred first.
    using SystemLocales = std::function<QStringList()>;

    // The store may be none: the choice is then neither read nor kept.
    Localisation(AssetFolder assets, SecureStore* store, SystemLocales systemLocales = {},
                 QObject* parent = nullptr);

    const QString& currentLanguage() const { return currentLanguage_; }
    const TranslationTable& table() const { return table_; }

    QString translate(const QString& text, const TranslationValues& values = {}) const;

    // Makes the language current (English for a code not in the list)
    // without storing the choice.
    void loadLanguage(const QString& code);
    // loadLanguage, then the choice is stored; a failure to store is ignored.
    void setLanguage(const QString& code);
    // The first system locale whose language is in the list, or English.
    QString detectLanguage() const;

    // Start-up: the stored choice, or when there is none, it cannot be read
    // or it is not a language of the list, the detected language; the
    // future is done once it is loaded.
    QFuture<void> restoreLanguage();

signals:
    void currentLanguageChanged(const QString& code);

private:
    const TranslationTable& tableOf(const QString& code);

    AssetFolder assets_;
    SecureStore* store_;
    SystemLocales systemLocales_;
    QString currentLanguage_;
    TranslationTable table_;
    // Every language file read in this run, including those that failed.
    std::map<QString, TranslationTable> readFiles_;
};

}  // namespace quillet
