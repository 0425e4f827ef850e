#include "ui/state/signature_notice.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace quillet {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

class Sentences {
public:
    explicit Sentences(const TranslateText& translate) : translate_(translate) {}

    // The template in the interface's language with each "{name}" filled in.
    QString translated(const char* english,
                       std::initializer_list<std::pair<const char*, QString>> values = {}) const {
        const QString key = QString::fromUtf8(english);
        const QString text = translate_ ? translate_(key) : key;
        // One pass, so that a value holding "{name}" stays as it is.
        static const QRegularExpression placeholder(QStringLiteral(R"(\{([A-Za-z_]+)\})"));
        QString filled;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
            filled += text.mid(from, match.capturedStart() - from);
            from = match.capturedEnd();
            QString value = match.captured();
            for (const auto& [name, given] : values)
                if (match.captured(1) == QLatin1String(name)) value = given;
            filled += value;
        }
        return filled + text.mid(from);
    }

private:
    const TranslateText& translate_;
};

QString joined(const std::vector<std::string>& parts, const Sentences& sentence) {
    QStringList texts;
    for (const std::string& part : parts) texts << sentence.translated(part.c_str());
    return texts.join(QStringLiteral(", "));
}

QString whoAndWhen(const DocumentSignature& signature, const Sentences& sentence, const QLocale& locale) {
    const QString name = signature.signer ? QString::fromStdString(*signature.signer)
                                          : sentence.translated("a signer whose name could not be read");
    const QString field = QString::fromStdString(signature.fieldName);
    QString text = signature.signingTime
                       ? sentence.translated("Signed by {name} on {time} (field \"{field}\").",
                                             {{"name", name},
                                              {"time", signingTimeText(*signature.signingTime, locale)},
                                              {"field", field}})
                       : sentence.translated("Signed by {name} (field \"{field}\").",
                                             {{"name", name}, {"field", field}});
    if (!signature.unreadable.empty())
        text += u' ' + sentence.translated("Some of this signature could not be read: {parts}.",
                                           {{"parts", joined(signature.unreadable, sentence)}});
    return text;
}

QString certification(int permission, const Sentences& sentence) {
    if (permission == 1)
        return sentence.translated(
            "The signer certified it against any change, so a changed copy cannot be saved.");
    return sentence.translated(
        "The signer certified it for filling in and signing only: answers can be saved, but nothing can be "
        "placed on its pages and the answers cannot be locked.");
}

QString utcOffset(int seconds) {
    if (seconds == 0) return QStringLiteral("UTC");
    const int minutes = std::abs(seconds) / kSecondsPerMinute;
    return QStringLiteral("UTC%1%2:%3")
        .arg(QChar(seconds < 0 ? u'-' : u'+'))
        .arg(minutes / kMinutesPerHour, 2, 10, QLatin1Char('0'))
        .arg(minutes % kMinutesPerHour, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString signingTimeText(const std::string& time, const QLocale& locale) {
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4}-\d\d-\d\d) (\d\d:\d\d:\d\d) ([+-])(\d\d):(\d\d)$)"));
    const QString text = QString::fromStdString(time);
    const QRegularExpressionMatch parts = form.match(text);
    const QDate date = QDate::fromString(parts.captured(1), Qt::ISODate);
    const QTime clock = QTime::fromString(parts.captured(2), Qt::ISODate);
    if (!parts.hasMatch() || !date.isValid() || !clock.isValid()) return text;
    const int offset = (parts.captured(3) == QLatin1String("-") ? -1 : 1) *
                       (parts.captured(4).toInt() * kMinutesPerHour + parts.captured(5).toInt()) *
                       kSecondsPerMinute;
    return locale.toString(date, QLocale::LongFormat) + u' ' + locale.toString(clock, QLocale::ShortFormat) +
           u' ' + utcOffset(offset);
}

std::optional<QString> signatureNotice(const SignatureFacts& facts, const TranslateText& translate,
                                       const QLocale& locale) {
    if (facts.empty()) return std::nullopt;
    const Sentences sentence(translate);
    QStringList parts;
    bool locks = false;
    for (const DocumentSignature& signature : facts.signatures) {
        parts << whoAndWhen(signature, sentence, locale);
        locks = locks || signature.lock.has_value();
    }
    parts << (facts.signatures.size() == 1
                  ? sentence.translated("Saving adds your changes after the signature, which stays as it is.")
                  : sentence.translated(
                        "Saving adds your changes after the signatures, which stay as they are."));
    if (facts.docMdp) parts << certification(*facts.docMdp, sentence);
    if (locks) parts << sentence.translated("The fields a signature locks are read-only.");
    return parts.join(u' ');
}

}  // namespace quillet
