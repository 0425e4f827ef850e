/*
 * Hands addresses to Qt's desktop services and reports whether one opened.
 */
#include "host/desktop_url_opener.h"

#include <QDesktopServices>

namespace quillet {

bool DesktopUrlOpener::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace quillet
