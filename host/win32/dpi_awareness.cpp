/*
 * Asks Windows at run time for per-monitor DPI awareness version 2 through a call table that tests
 * can replace, and turns the answer into a DpiAwareness value. An empty table reports unsupported
 * without calling anything.
 */
#include "host/win32/dpi_awareness.h"

#include <windows.h>

namespace quillet::win32 {

namespace {

using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);

}  // namespace

DpiAwareness ensurePerMonitorDpiAwareness(const DpiAwarenessCalls& calls) {
    if (!calls.setPerMonitorV2) return DpiAwareness::unsupported;
    unsigned long error = 0;
    if (calls.setPerMonitorV2(error)) return DpiAwareness::set;
    // A failure is sorted by its error code: access denied means the awareness was fixed earlier,
    // and an invalid parameter means the system lacks the version 2 context.
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return DpiAwareness::alreadySet;
        case ERROR_INVALID_PARAMETER:
            return DpiAwareness::unsupported;
        default:
            return DpiAwareness::failed;
    }
}

DpiAwarenessCalls systemDpiAwarenessCalls() {
    DpiAwarenessCalls calls;
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Looked up at run time: Windows before 10 (1703) has no such function.
    auto set = user32 ? reinterpret_cast<SetContext>(
                            reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                      : nullptr;
    // When user32 lacks the function, the table is returned empty.
    if (!set) return calls;
    calls.setPerMonitorV2 = [set](unsigned long& error) {
        if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return true;
        // Read at once, before any other call can overwrite the thread's last error.
        error = GetLastError();
        return false;
    };
    return calls;
}

}  // namespace quillet::win32
