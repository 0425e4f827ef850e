#pragma once

namespace quillet {

// Whether standard error goes to a terminal, where a progress line that
// rewrites itself is read by a person rather than stored in a file.
bool standardErrorIsTerminal();

}  // namespace quillet
