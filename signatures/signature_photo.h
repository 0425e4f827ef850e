#pragma once

#include <QString>
#include <optional>

#include "signatures/rgba_image.h"

namespace quillet {

inline constexpr char kNoSignatureFoundMessage[] =
    "No signature was found in this picture. Use dark ink on light paper.";

// The ink cut out of a picture file, or the notice that tells why there is
// none.
struct SignaturePhotoResult {
    std::optional<CutOut> cutOut;
    QString notice;
};

// Reads the picture file, decodes it and cuts the ink out of it. Slow work
// for a background worker; never throws: a failure that carries a message
// for the user gives that message, any other the "could not be read" one.
SignaturePhotoResult signatureFromPictureFile(const QString& path);

// The decoded picture of a photo, to be cropped and tuned before its ink is
// cut out, or the notice that tells why there is none: as
// signatureFromPictureFile, and the blank-photo notice when the automatic
// cut-out finds no ink in the whole picture.
struct SignaturePhotoPicture {
    std::optional<Picture> picture;
    QString notice;
};
SignaturePhotoPicture signaturePictureFromFile(const QString& path);

}  // namespace quillet
