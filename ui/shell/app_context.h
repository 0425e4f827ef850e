#pragma once

#include <QString>

#include "ui/shell/theme.h"

namespace quillet {

class EditingSession;
class FileDialogs;
class Localisation;
class NoticeBoard;

// What every screen reaches: the one session, the language, the file
// dialogs, the notices and the current colours. Owned by the application;
// screens keep a reference for as long as they live.
struct AppContext {
    EditingSession& session;
    Localisation& localisation;
    FileDialogs& fileDialogs;
    NoticeBoard& notices;
    ThemeColors colors;

    QString translate(const QString& english) const;
};

}  // namespace quillet
