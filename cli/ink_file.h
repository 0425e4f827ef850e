#pragma once

#include <string>

#include "signatures/ink_drawing.h"
#include "signatures/rgba_image.h"

namespace quillet {

// The signature cut out of a photo of it; throws UserMessageError when the
// file is no usable picture or shows no ink.
CutOut readSignaturePicture(const std::string& path);

// A drawing in its JSON form read from a file; throws UserMessageError when
// the file cannot be read or holds no usable drawing.
SharedInkDrawing readInkDrawingFile(const std::string& path);

}  // namespace quillet
