#pragma once

#include <string>

#include "signatures/ink_drawing.h"

namespace quillet {

// A drawing in its JSON form read from a file; throws UserMessageError when
// the file cannot be read or holds no usable drawing.
SharedInkDrawing readInkDrawingFile(const std::string& path);

}  // namespace quillet
