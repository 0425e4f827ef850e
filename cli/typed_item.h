#pragma once

#include <ostream>
#include <string>

#include "signatures/ink_drawing.h"

namespace quillet {

// The name typed in the handwriting face of that name, read from the
// program's data folder. Throws UserMessageError when the face is missing or
// damaged, or the name cannot be a typed signature in it.
SharedInkDrawing typedDrawing(const std::string& face, const std::string& name, const char* argv0);

// The line that lists the faces --typed takes.
void printHandwritingFaces(std::ostream& out);

}  // namespace quillet
