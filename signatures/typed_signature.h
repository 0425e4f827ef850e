#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "signatures/handwriting_faces.h"
#include "signatures/ink_drawing.h"

namespace quillet {

// The longest name a typed signature takes, in characters once its spaces
// are tidied.
constexpr std::size_t kMaxTypedNameCharacters = 64;
// What one typed signature may cost, in outline points (each cubic segment
// counts three).
constexpr std::size_t kMaxTypedOutlinePoints = 60'000;

inline constexpr char kEmptyNameMessage[] = "Type a name first.";
inline constexpr char kLongNameMessage[] = "A typed signature can be at most 64 characters long.";

// The name as it is set: spaces, tabs and line breaks at the ends dropped and
// inside it each run of them made one space; other control characters dropped.
std::u16string tidyTypedName(std::u16string_view name);

// The typed name set in the face: the glyphs' outlines, one after the other
// on one baseline at their advance widths, as a typed drawing whose box
// holds them with a small margin. Points are kept to ten-thousandths of the
// box, the precision the drawing is stored with, so a stored drawing comes
// back exactly as it was made. Raises UserMessageError with
// kEmptyNameMessage, kLongNameMessage, a sentence naming the characters the
// face cannot write, "The font file is damaged." or, past
// kMaxTypedOutlinePoints, that the name is too elaborate.
InkDrawing typedSignature(const HandwritingFace& face, std::u16string_view name);

}  // namespace quillet
