/*
 * Asks the platform whether standard error is a terminal: _isatty on Windows, isatty elsewhere.
 */
#include "cli/terminal_output.h"

#ifdef _WIN32
#include <io.h>

#include <cstdio>
#else
#include <unistd.h>
#endif

namespace quillet {

bool standardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

}  // namespace quillet
