#pragma once

#include <QString>
#include <QStringView>
#include <array>

namespace quillet {

// One language the interface can be shown in: its code and the name the
// picker shows, in that language.
struct SupportedLanguage {
    const char* code;
    const char* name;  // UTF-8
};

// In picker order; the first, English, is the default.
inline constexpr std::array<SupportedLanguage, 17> kSupportedLanguages = {{
    {"en", "English"},
    {"ar", "العربية"},
    {"bn", "বাংলা"},
    {"de", "Deutsch"},
    {"es", "Español"},
    {"fr", "Français"},
    {"hi", "हिन्दी"},
    {"id", "Bahasa Indonesia"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"pt", "Português"},
    {"ru", "Русский"},
    {"sw", "Kiswahili"},
    {"tr", "Türkçe"},
    {"ur", "اردو"},
    {"vi", "Tiếng Việt"},
    {"zh", "中文"},
}};

inline constexpr const SupportedLanguage& kDefaultLanguage = kSupportedLanguages[0];

// The language with this code, or nothing.
const SupportedLanguage* findSupportedLanguage(QStringView code);

}  // namespace quillet
