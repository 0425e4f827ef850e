#include "host/host_window.h"

namespace quillet {

namespace {
constexpr QPoint kOrigin{10, 10};
constexpr QSize kSize{1280, 720};
}  // namespace

HostWindow::HostWindow() {
    setObjectName(QStringLiteral("quilletWindow"));
    setWindowTitle(QStringLiteral("Quillet"));
    // Qt scales logical pixels to the screen's own.
    setGeometry(QRect(kOrigin, kSize));
}

}  // namespace quillet
