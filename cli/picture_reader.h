#pragma once

#include <string>

#include "signatures/rgba_image.h"

namespace quillet {

// Reads the signature cut out of a picture file (see picture_file.h).
using PictureReader = CutOut (*)(const std::string& path);

}  // namespace quillet
