#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

#include "ui/controls/theme_colors.h"

namespace quillet {

class EditingSession;
class FileDialogs;
class Localisation;
class NoticeBoard;
class UpdateCheck;
class UrlOpener;

// What every screen reaches: the one session, the language, the file
// dialogs, the notices, the current colours and the update check. Owned by
// the application; screens keep a reference for as long as they live.
struct AppContext {
    EditingSession& session;
    Localisation& localisation;
    FileDialogs& fileDialogs;
    NoticeBoard& notices;
    ThemeColors colors;
    // The run's one update check, kept by the root across rebuilds; none in
    // screens built without it.
    UpdateCheck* updateCheck = nullptr;
    // Where "Download update" goes; none when the host gave no opener.
    UrlOpener* urlOpener = nullptr;

    QString translate(const QString& english) const;
    // A text built from numbers, translated as a template: each "{name}"
    // takes its number as the language writes numbers.
    QString translate(const QString& english,
                      std::initializer_list<std::pair<const char*, qint64>> numbers) const;
};

}  // namespace quillet
