#pragma once

#include <cstdio>
#include <functional>

namespace quillet::win32 {

// The calls the console rules make, as a table so that tests can answer
// them; systemConsoleCalls() gives the real ones.
struct ConsoleCalls {
    // AttachConsole(ATTACH_PARENT_PROCESS): false with the error code on failure.
    std::function<bool(unsigned long& error)> attachToParent;
    std::function<bool()> debuggerPresent;
    std::function<bool()> allocateConsole;
    // Whether the stream already reaches a file, pipe or console.
    std::function<bool(std::FILE* stream)> streamHasHandle;
    // Reopens the stream on "CONOUT$" for writing.
    std::function<bool(std::FILE* stream)> reopenOnConsole;
    // Makes descriptor `target` a duplicate of the stream's descriptor.
    std::function<void(std::FILE* stream, int target)> duplicateDescriptor;
    // Lets the C++ streams and whatever else buffers output follow the C streams.
    std::function<void()> synchroniseStreams;
};

ConsoleCalls systemConsoleCalls();

enum class ConsoleOutcome {
    parent,      // attached to the console of the process that started us
    ownConsole,  // the process already had a console
    newConsole,  // none to attach to, under a debugger: a new one was made
    none,        // started normally, or the new console could not be made
};

// Started from a console the program writes to it; under a debugger with no
// console it opens one; otherwise it has none.
ConsoleOutcome attachConsole(const ConsoleCalls& calls);

}  // namespace quillet::win32
