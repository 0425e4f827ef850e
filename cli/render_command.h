#pragma once

#include <string>
#include <vector>

namespace quillet {

// quillet render FILE --page N [--scale S] [--password PW] -o OUT.png
//
// Opens FILE as the application does (openWithEngine, 50 MB, the password
// tried only when one is needed), draws page N (from 1) through renderPage at
// S pixels per point (1 when not given) and writes the drawing as PNG; a
// drawing the engine could only make rougher is written too, with a sentence
// saying so on standard error.
// Returns 0; 1 with the message on standard error for a UserMessageError
// (DocumentError included), among them a page too large to draw at S (the
// message names a scale that fits); 2 with the usage on standard error for
// wrong usage.
// Other errors are passed on.
int runRenderCommand(const std::vector<std::string>& args);

}  // namespace quillet
