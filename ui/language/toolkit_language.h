#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace quillet {

// Qt's own side of the interface language: the default locale, the layout
// direction (right to left for Arabic and Urdu), the face for Han
// characters in Chinese, Japanese and Korean, and Qt's translations of its
// standard dialogs and buttons, loaded from Qt's translations folder where
// it ships them for the language.
class ToolkitLanguage {
public:
    ToolkitLanguage();
    ~ToolkitLanguage();

    void apply(const QString& code);
    // Whether Qt's own texts are translated for the language last applied.
    bool hasTranslations() const { return installed_ != nullptr; }

private:
    std::unique_ptr<QTranslator> installed_;
};

}  // namespace quillet
