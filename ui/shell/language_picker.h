#pragma once

#include <QToolButton>

namespace quillet {

struct AppContext;

// The app bar's language button: a menu of the seventeen languages, each
// under its own name, the current one checked. Choosing one makes it the
// language and keeps the choice; the application then rebuilds.
class LanguagePicker : public QToolButton {
    Q_OBJECT

public:
    explicit LanguagePicker(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace quillet
