#include "ui/language/toolkit_language.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace quillet {

namespace {
// Qt's translations of its standard dialogs and buttons: qtbase_<locale>.qm.
constexpr char kQtTranslationsName[] = "qtbase";
constexpr char kQtTranslationsPrefix[] = "_";

// The Chinese, Japanese and Korean forms of the shared Han characters
// differ; the system's fallback for Han follows the system's language, not
// the interface's, so these languages name the face to use after the
// interface font. Other scripts have one form and fall back by themselves.
struct HanFace {
    const char* code;
    const char* family;
};
constexpr HanFace kHanFaces[] = {
    {"ja", "Noto Sans CJK JP"},
    {"ko", "Noto Sans CJK KR"},
    {"zh", "Noto Sans CJK SC"},
};

// The interface font with the language's Han face after it, when installed.
void preferHanFace(const QString& code) {
    QFont font = QGuiApplication::font();
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    QStringList chosen{families.first()};
    for (const HanFace& face : kHanFaces)
        if (code == QLatin1StringView(face.code) &&
            QFontDatabase::hasFamily(QString::fromLatin1(face.family)))
            chosen << QString::fromLatin1(face.family);
    if (chosen == families) return;
    font.setFamilies(chosen);
    QGuiApplication::setFont(font);
}

}  // namespace

ToolkitLanguage::ToolkitLanguage() = default;

ToolkitLanguage::~ToolkitLanguage() {
    if (installed_) QCoreApplication::removeTranslator(installed_.get());
}

void ToolkitLanguage::apply(const QString& code) {
    const QLocale locale(code);
    QLocale::setDefault(locale);
    QGuiApplication::setLayoutDirection(locale.textDirection());
    preferHanFace(code);

    if (installed_) {
        QCoreApplication::removeTranslator(installed_.get());
        installed_.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    // English is Qt's own language: its file holds only plural forms.
    if (locale.language() == QLocale::English) return;
    if (!translator->load(locale, QString::fromLatin1(kQtTranslationsName),
                          QString::fromLatin1(kQtTranslationsPrefix),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    installed_ = std::move(translator);
}

}  // namespace quillet
