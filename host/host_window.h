#pragma once

#include <QWidget>

namespace quillet {

// The one top-level window: "Quillet", 1280 × 720 logical pixels at
// (10, 10), created hidden; the application fills it and asks for it to be
// shown once its first screen is ready. Closing it ends the program.
class HostWindow : public QWidget {
public:
    HostWindow();
};

}  // namespace quillet
