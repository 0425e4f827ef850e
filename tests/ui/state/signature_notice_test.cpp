// The editor's notice on opening a signed document.
#include "ui/state/signature_notice.h"

#include <gtest/gtest.h>

#include <map>

using namespace quillet;

namespace {

DocumentSignature signature(std::optional<std::string> signer, std::optional<std::string> time) {
    DocumentSignature each;
    each.fieldName = "Approval";
    each.signer = std::move(signer);
    each.signingTime = std::move(time);
    return each;
}

const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);

}  // namespace

TEST(SignatureNotice, TellsWhoWhenAndWhatTheCertificationAllows) {
    EXPECT_FALSE(signatureNotice({}));

    SignatureFacts one;
    one.signatures = {signature("Ada Signer", "2026-12-16 12:00:00 +00:00")};
    EXPECT_EQ(
        signatureNotice(one, {}, kUnitedStates),
        "Signed by Ada Signer on " + signingTimeText("2026-12-16 12:00:00 +00:00", kUnitedStates) +
            " (field \"Approval\"). Saving adds your changes after the signature, which stays as it is.");

    SignatureFacts certified = one;
    certified.docMdp = 1;
    EXPECT_TRUE(signatureNotice(certified)->contains("certified it against any change"));
    certified.docMdp = 2;
    EXPECT_TRUE(signatureNotice(certified)->contains("nothing can be placed on its pages"));
}

TEST(SignatureNotice, SaysWhatCouldNotBeRead) {
    SignatureFacts facts;
    facts.signatures = {signature(std::nullopt, std::nullopt), signature("Bo", std::nullopt)};
    facts.signatures[0].unreadable = {"the signature's contents", "the byte range"};
    facts.signatures[1].lock = FieldLockRule{};
    EXPECT_EQ(
        signatureNotice(facts),
        "Signed by a signer whose name could not be read (field \"Approval\"). Some of this signature could "
        "not be read: the signature's contents, the byte range. Signed by Bo (field \"Approval\"). Saving "
        "adds your changes after the signatures, which stay as they are. The fields a signature locks are "
        "read-only.");
}

// Each sentence is looked up as a template and the names go in after: a name
// that looks like a placeholder, or a translation that moves the
// placeholders, still reads right.
TEST(SignatureNotice, TranslatesEachSentenceAsATemplate) {
    const std::map<QString, QString> german{
        {"Signed by {name} on {time} (field \"{field}\").",
         "Am {time} von {name} signiert (Feld „{field}“)."},
        {"Some of this signature could not be read: {parts}.", "Nicht lesbar: {parts}."},
        {"the byte range", "der Bytebereich"},
        {"Saving adds your changes after the signature, which stays as it is.", "Die Signatur bleibt."},
    };
    const TranslateText translate = [&german](const QString& english) {
        const auto found = german.find(english);
        return found == german.end() ? english : found->second;
    };
    SignatureFacts facts;
    facts.signatures = {signature("{field}", "2026-12-16 12:00:00 +00:00")};
    facts.signatures[0].unreadable = {"the byte range"};
    const QLocale locale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(
        signatureNotice(facts, translate, locale),
        "Am " + signingTimeText("2026-12-16 12:00:00 +00:00", locale) +
            " von {field} signiert (Feld „Approval“). Nicht lesbar: der Bytebereich. Die Signatur bleibt.");
}

TEST(SignatureNotice, WritesTheSigningTimeAsTheLanguageDoes) {
    const struct {
        QLocale locale;
        std::string time;
        std::vector<QString> holds;  // each must be in the text
        QString not_;                // must not be
    } cases[] = {
        {kUnitedStates, "2026-12-16 12:00:00 +00:00", {"December 16, 2026", "UTC"}, "2026-12-16"},
        {QLocale(QLocale::German, QLocale::Germany),
         "2026-12-16 12:00:00 +00:00",
         {"16. Dezember 2026", "12:00"},
         "+00:00"},
        {QLocale(QLocale::French, QLocale::France),
         "2026-03-01 23:59:00 +05:30",
         {"1 mars 2026", "23:59", "UTC+05:30"},
         "-"},
        {QLocale(QLocale::Arabic, QLocale::Egypt),
         "2026-12-16 08:05:00 -08:00",
         {"\u0662\u0660\u0662\u0666", "UTC-08:00"},
         "2026"},
    };
    for (const auto& c : cases) {
        const QString text = signingTimeText(c.time, c.locale);
        for (const QString& part : c.holds) EXPECT_TRUE(text.contains(part)) << text.toStdString();
        EXPECT_FALSE(text.contains(c.not_)) << text.toStdString();
    }
    // Anything not in the reader's form is shown as it was written.
    for (const std::string raw : {"D:20261216120000+00'00'", "2026-13-45 12:00:00 +00:00", "", "2026-12-16"})
        EXPECT_EQ(signingTimeText(raw, kUnitedStates), QString::fromStdString(raw));
}
