#include "cli/picture_file.h"

#include <QFile>

#include "errors/user_message_error.h"
#include "signatures/ink_extraction.h"
#include "signatures/picture_decoder.h"

namespace quillet {

CutOut readSignaturePicture(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw UserMessageError(ErrorKind::fileAccess, "This picture could not be read.");
    // One byte past the limit is enough for the decoder to refuse a larger file.
    auto cutOut = extractInk(decodePicture(file.read(kMaxPictureFileBytes + 1)));
    if (!cutOut)
        throw UserMessageError(ErrorKind::unsupported,
                               "No signature was found in this picture. Use dark ink on light paper.");
    return std::move(*cutOut);
}

}  // namespace quillet
