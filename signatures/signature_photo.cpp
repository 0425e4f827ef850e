#include "signatures/signature_photo.h"

#include <QFile>
#include <exception>

#include "errors/user_message_error.h"
#include "signatures/ink_extraction.h"
#include "signatures/picture_decoder.h"

namespace quillet {

namespace {

SignaturePhotoResult failure(const char* message) {
    return {std::nullopt, QString::fromUtf8(message)};
}

}  // namespace

SignaturePhotoResult signatureFromPictureFile(const QString& path) {
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return failure(kPictureUnreadableMessage);
        // One byte past the limit is enough for the decoder to refuse the file.
        const QByteArray bytes = file.read(kMaxPictureFileBytes + 1);
        std::optional<CutOut> cutOut = extractInk(decodePicture(bytes));
        if (!cutOut) return failure(kNoSignatureFoundMessage);
        return {std::move(cutOut), {}};
    } catch (const UserMessageError& error) {
        return {std::nullopt, QString::fromStdString(error.message())};
    } catch (const std::exception&) {
        return failure(kPictureUnreadableMessage);
    }
}

}  // namespace quillet
