/*
 * Takes a picture file through reading, decoding and ink extraction. Every failure becomes a
 * notice string instead of an exception.
 */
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

SignaturePhotoPicture signaturePictureFromFile(const QString& path) {
    try {
        QFile file(path);
        // A file that cannot be opened gets the same notice as bytes that cannot be decoded.
        if (!file.open(QIODevice::ReadOnly))
            return {std::nullopt, QString::fromUtf8(kPictureUnreadableMessage)};
        // One byte past the limit is enough for the decoder to refuse the file.
        Picture picture = decodePicture(file.read(kMaxPictureFileBytes + 1));
        // The cut-out found here only decides whether the picture is kept; it is then discarded.
        if (!extractInk(picture)) return {std::nullopt, QString::fromUtf8(kNoSignatureFoundMessage)};
        return {std::move(picture), {}};
    } catch (const UserMessageError& error) {
        // A decoding error carries its own user message, such as the 15 MB one.
        return {std::nullopt, QString::fromStdString(error.message())};
    } catch (const std::exception&) {
        return {std::nullopt, QString::fromUtf8(kPictureUnreadableMessage)};
    }
}

SignaturePhotoResult signatureFromPictureFile(const QString& path) {
    SignaturePhotoPicture picture = signaturePictureFromFile(path);
    if (!picture.picture) return {std::nullopt, picture.notice};
    // Extraction runs again here, because signaturePictureFromFile returns only the pixels.
    std::optional<CutOut> cutOut = extractInk(*picture.picture);
    if (!cutOut) return failure(kNoSignatureFoundMessage);
    return {std::move(cutOut), {}};
}

}  // namespace quillet
