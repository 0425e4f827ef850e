#include "ui/language/translation_table.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace quillet {

namespace {

constexpr char kNumberPlaceholder[] = "{n}";

// A digit followed by digits, commas and points: "50", "1,024", "2.5".
const QRegularExpression& numberPattern() {
    static const QRegularExpression pattern(QStringLiteral("\\d[\\d,.]*"));
    return pattern;
}

// A "{name}" that the code fills in.
const QRegularExpression& placeholderPattern() {
    static const QRegularExpression pattern(QStringLiteral("\\{[A-Za-z_][A-Za-z0-9_]*\\}"));
    return pattern;
}

// A translation that lost one of its text's placeholders would show a
// sentence with a hole in it; the English is better.
bool keepsPlaceholders(const QString& english, const QString& translation) {
    QRegularExpressionMatchIterator placeholders = placeholderPattern().globalMatch(english);
    while (placeholders.hasNext())
        if (!translation.contains(placeholders.next().captured())) return false;
    return true;
}

// The translation found through the text's first number, if the table has it.
std::optional<QString> translateThroughNumber(const TranslationTable& table, const QString& text) {
    const QRegularExpressionMatch match = numberPattern().match(text);
    if (!match.hasMatch()) return std::nullopt;
    QString key = text;
    key.replace(match.capturedStart(), match.capturedLength(), kNumberPlaceholder);
    auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return QString(found->second).replace(kNumberPlaceholder, match.captured());
}

}  // namespace

TranslationTable parseLanguageFile(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return {};
    TranslationTable table;
    const QJsonObject members = document.object();
    for (auto member = members.begin(); member != members.end(); ++member) {
        if (!member.value().isString()) continue;
        QString translation = member.value().toString();
        if (translation.trimmed().isEmpty() || !keepsPlaceholders(member.key(), translation)) continue;
        table.emplace(member.key(), std::move(translation));
    }
    return table;
}

QString translate(const TranslationTable& table, const QString& text, const TranslationValues& values) {
    QString result = text;
    if (auto found = table.find(text); found != table.end()) {
        result = found->second;
    } else if (values.empty() && !table.empty()) {
        if (auto throughNumber = translateThroughNumber(table, text)) result = *throughNumber;
    }
    for (const auto& [name, value] : values) result.replace('{' + name + '}', value.toString());
    return result;
}

}  // namespace quillet
