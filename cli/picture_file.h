#pragma once

#include <string>

#include "signatures/rgba_image.h"

namespace quillet {

// The signature cut out of a photo of it; throws UserMessageError when the
// file is no usable picture or shows no ink. Decoding pictures needs Qt Gui,
// which only the commands that take pictures load.
CutOut readSignaturePicture(const std::string& path);

}  // namespace quillet
