#pragma once

#include <string>
#include <vector>

#include "cli/picture_reader.h"

namespace quillet {

// quillet sign IN -o OUT [items and answers]: see the usage text.
// readPicture serves --image; a module built without picture support passes
// none, and the program never sends it a command with --image.
int runSignCommand(const std::vector<std::string>& args, const char* argv0, PictureReader readPicture);

}  // namespace quillet
