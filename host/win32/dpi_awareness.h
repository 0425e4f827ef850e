#pragma once

#include <functional>

namespace quillet::win32 {

// SetProcessDpiAwarenessContext for per-monitor awareness (version 2), false
// with the error code on failure; empty when user32 lacks the function.
struct DpiAwarenessCalls {
    std::function<bool(unsigned long& error)> setPerMonitorV2;
};

DpiAwarenessCalls systemDpiAwarenessCalls();

enum class DpiAwareness {
    set,          // this call made the process per-monitor aware
    alreadySet,   // the manifest (or an earlier call) had set the awareness
    unsupported,  // a system without per-monitor version 2: the manifest's fallback stands
    failed,       // any other refusal; the system's default stands
};

// The manifest asks for per-monitor awareness version 2; this asks again at
// run time for a process started without it (a test program, a stripped
// manifest), and says what happened.
DpiAwareness ensurePerMonitorDpiAwareness(const DpiAwarenessCalls& calls);

}  // namespace quillet::win32
