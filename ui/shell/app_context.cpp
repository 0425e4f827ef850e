#include "ui/shell/app_context.h"

#include "ui/language/localisation.h"

namespace quillet {

QString AppContext::translate(const QString& english) const {
    return localisation.translate(english);
}

}  // namespace quillet
