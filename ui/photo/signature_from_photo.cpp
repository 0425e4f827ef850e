#include "ui/photo/signature_from_photo.h"

namespace quillet {

void signatureFromPhoto(QWidget*, AppContext&) {}

}  // namespace quillet
