#include "ui/language/localisation.h"

#include <QLocale>

#include "ui/language/supported_languages.h"

namespace quillet {

namespace {

QStringList systemUiLanguages() {
    return QLocale::system().uiLanguages();
}

// The language part of a locale name in Qt's canonical form, where old codes
// such as "iw" and "in" have become "he" and "id".
QString canonicalLanguageCode(const QString& localeName) {
    const QLocale locale(localeName);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return {};
    return QLocale::languageToCode(locale.language());
}

}  // namespace

Localisation::Localisation(AssetFolder assets, SecureStore* store, SystemLocales systemLocales,
                           QObject* parent)
    : QObject(parent),
      assets_(std::move(assets)),
      store_(store),
      systemLocales_(systemLocales ? std::move(systemLocales) : systemUiLanguages),
      currentLanguage_(kDefaultLanguage.code) {}

QString Localisation::translate(const QString& text, const TranslationValues& values) const {
    return quillet::translate(table_, text, values);
}

void Localisation::loadLanguage(const QString& code) {
    const SupportedLanguage* language = findSupportedLanguage(code);
    if (!language) language = &kDefaultLanguage;
    const QString chosen = language->code;
    table_ = language == &kDefaultLanguage ? TranslationTable() : tableOf(chosen);
    currentLanguage_ = chosen;
    emit currentLanguageChanged(currentLanguage_);
}

void Localisation::setLanguage(const QString& code) {
    loadLanguage(code);
    if (store_) store_->write(kLanguageKey, currentLanguage_);
}

QString Localisation::detectLanguage() const {
    for (const QString& locale : systemLocales_()) {
        const QString code = canonicalLanguageCode(locale);
        if (!code.isEmpty() && findSupportedLanguage(code)) return code;
    }
    return kDefaultLanguage.code;
}

QFuture<void> Localisation::restoreLanguage() {
    if (!store_) {
        loadLanguage(detectLanguage());
        return QtFuture::makeReadyFuture();
    }
    return store_->read(kLanguageKey).then(this, [this](QFuture<std::optional<QString>> reading) {
        std::optional<QString> stored;
        try {
            stored = reading.result();
        } catch (...) {
            // A store that fails counts as one without a choice.
        }
        // A code that is not in the list (from another version, or damaged)
        // counts as no choice: the system's language is better than English.
        const bool usable = stored && findSupportedLanguage(*stored);
        loadLanguage(usable ? *stored : detectLanguage());
    });
}

const TranslationTable& Localisation::tableOf(const QString& code) {
    auto read = readFiles_.find(code);
    if (read != readFiles_.end()) return read->second;
    std::optional<QByteArray> file = assets_.read(kLanguageFolder + code + kLanguageFileExtension);
    return readFiles_.emplace(code, file ? parseLanguageFile(*file) : TranslationTable()).first->second;
}

}  // namespace quillet
