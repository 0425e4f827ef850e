#include "ui/fields/field_display_name.h"

namespace quillet {

QString fieldDisplayName(const std::string& fullName) {
    const std::size_t dot = fullName.rfind('.');
    const std::string last = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    QString name = QString::fromStdString(last);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (name.isEmpty()) return name;
    // A character outside the basic plane is two units; upper-case it whole.
    const int first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first).toUpper() + name.mid(first);
}

QString fieldDisplayName(const FormField& field) {
    // A label spread over lines reads as one line in a row or a title.
    const QString label = QString::fromStdString(field.alternateName).simplified();
    return label.isEmpty() ? fieldDisplayName(field.fullName) : label;
}

}  // namespace quillet
