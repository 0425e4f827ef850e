#pragma once

#include "ui/url_opener.h"

namespace quillet {

// Opens addresses with the desktop's browser.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

}  // namespace quillet
