#pragma once

#include <string>
#include <vector>

#include "signatures/rgba_image.h"

namespace quillet {

// Reads the signature cut out of a picture file (see picture_file.h).
using PictureReader = CutOut (*)(const std::string& path);

// quillet sign IN -o OUT [items and answers]: see the usage text.
// readPicture serves --image; a module built without picture support passes
// none, and the program never sends it a command with --image.
int runSignCommand(const std::vector<std::string>& args, const char* argv0, PictureReader readPicture);

}  // namespace quillet
