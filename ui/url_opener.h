#pragma once

#include <QUrl>

namespace quillet {

// Opens an address in the user's browser; the host provides it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Whether the platform accepted the address.
    virtual bool open(const QUrl& url) = 0;
};

}  // namespace quillet
