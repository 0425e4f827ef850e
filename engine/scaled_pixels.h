#pragma once

#include "engine/engine_types.h"

namespace quillet {

// The drawing enlarged to width × height (each at least the source's), each
// pixel blended from the four nearest of the source, so that a drawing made
// at a lower resolution fills the size that was asked for. Keeps the mark
// of a rough drawing.
BgraPixels scaledUp(const BgraPixels& source, int width, int height);

}  // namespace quillet
