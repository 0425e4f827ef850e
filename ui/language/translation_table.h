#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace quillet {

// Named values put into a translated text in place of "{name}", in order.
using TranslationValues = std::vector<std::pair<QString, QVariant>>;

// English text to its translation in one language; empty for English and
// for a language whose file could not be read.
using TranslationTable = std::map<QString, QString>;

// The table of one language file: a JSON object whose members with a
// non-blank string value that keeps every placeholder of its key are
// entries; other members stay English. Anything else gives an empty table.
TranslationTable parseLanguageFile(const QByteArray& json);

// The translation of an English text, or the text itself. A text that has
// no entry of its own but holds a number ("Page 3") is looked up with the
// number as "{n}" ("Page {n}") when no values are given. Then each value
// replaces its "{name}".
QString translate(const TranslationTable& table, const QString& text, const TranslationValues& values = {});

}  // namespace quillet
