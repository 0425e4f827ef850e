/*
 * translate forwards to the localisation. The numbered overload first turns each number into text
 * with the QLocale of the current language, so grouping and digits follow that language, then
 * passes the name-to-text pairs as template values.
 */
#include "ui/shell/app_context.h"

#include <QLocale>

#include "ui/language/localisation.h"

namespace quillet {

QString AppContext::translate(const QString& english) const {
    return localisation.translate(english);
}

QString AppContext::translate(const QString& english,
                              std::initializer_list<std::pair<const char*, qint64>> numbers) const {
    const QLocale locale(localisation.currentLanguage());
    TranslationValues values;
    for (const auto& [name, number] : numbers)
        values.emplace_back(QString::fromLatin1(name), locale.toString(number));
    return localisation.translate(english, values);
}

}  // namespace quillet
