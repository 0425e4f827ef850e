/*
 * Finds a language by an exact, case-sensitive code match, scanning the supported list in order.
 */
#include "ui/language/supported_languages.h"

namespace quillet {

const SupportedLanguage* findSupportedLanguage(QStringView code) {
    for (const SupportedLanguage& language : kSupportedLanguages)
        if (code == QLatin1StringView(language.code)) return &language;
    return nullptr;
}

}  // namespace quillet
