#include "host/win32/console.h"

// windows.h comes first.
// clang-format off
#include <windows.h>
#include <io.h>
// clang-format on

#include <iostream>

namespace quillet::win32 {

namespace {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Reopens standard output, then standard error, on the console; a stream that
// cannot be reopened has its descriptor made a duplicate of its own.
// keepRedirected leaves alone a stream that already goes somewhere (a file
// or pipe the parent gave us).
void bindStreams(const ConsoleCalls& calls, bool keepRedirected) {
    for (auto [stream, descriptor] :
         {std::pair{stdout, kStandardOutput}, std::pair{stderr, kStandardError}}) {
        if (keepRedirected && calls.streamHasHandle(stream)) continue;
        if (!calls.reopenOnConsole(stream)) calls.duplicateDescriptor(stream, descriptor);
    }
    calls.synchroniseStreams();
}

}  // namespace

ConsoleOutcome attachConsole(const ConsoleCalls& calls) {
    unsigned long error = 0;
    if (calls.attachToParent(error)) {
        // A program of the window subsystem starts without standard streams
        // even when its parent has a console: bind the ones that go nowhere.
        bindStreams(calls, true);
        return ConsoleOutcome::parent;
    }
    // Access denied: the process has a console already (started as a console
    // program, or one was given to it), and writes to it as it is.
    if (error == ERROR_ACCESS_DENIED) return ConsoleOutcome::ownConsole;
    // Any other failure (no parent console, parent gone, a stub that does
    // nothing): a console only for a debugger.
    if (!calls.debuggerPresent()) return ConsoleOutcome::none;
    if (!calls.allocateConsole()) return ConsoleOutcome::none;
    bindStreams(calls, false);
    return ConsoleOutcome::newConsole;
}

ConsoleCalls systemConsoleCalls() {
    ConsoleCalls calls;
    calls.attachToParent = [](unsigned long& error) {
        if (AttachConsole(ATTACH_PARENT_PROCESS)) return true;
        error = GetLastError();
        return false;
    };
    calls.debuggerPresent = [] { return IsDebuggerPresent() != FALSE; };
    calls.allocateConsole = [] { return AllocConsole() != FALSE; };
    calls.streamHasHandle = [](std::FILE* stream) {
        const int descriptor = _fileno(stream);
        if (descriptor < 0) return false;
        const intptr_t handle = _get_osfhandle(descriptor);
        return handle != -1 && handle != -2 && handle != 0;
    };
    calls.reopenOnConsole = [](std::FILE* stream) {
        std::FILE* reopened = nullptr;
        return _wfreopen_s(&reopened, L"CONOUT$", L"w", stream) == 0;
    };
    calls.duplicateDescriptor = [](std::FILE* stream, int target) { _dup2(_fileno(stream), target); };
    calls.synchroniseStreams = [] { std::ios::sync_with_stdio(); };
    return calls;
}

}  // namespace quillet::win32
