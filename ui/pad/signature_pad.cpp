#include "ui/pad/signature_pad.h"

namespace quillet {

std::optional<PadResult> showSignaturePad(QWidget*, AppContext&, bool, bool)
{
    return std::nullopt;
}

}  // namespace quillet
