#pragma once

#include <QByteArray>

#include "signatures/rgba_image.h"

namespace quillet {

// 15 MB: larger picture files are refused before decoding.
constexpr qsizetype kMaxPictureFileBytes = 15 * 1024 * 1024;
// A picture is decoded at no more than this on its longer side, which bounds
// the work and memory of the ink extraction.
constexpr int kMaxPictureSide = 1600;

// Messages for the user.
inline constexpr char kPictureTooLargeMessage[] = "The file is larger than 15 MB.";
inline constexpr char kPictureUnreadableMessage[] = "This picture could not be read.";
inline constexpr char kImagePixelsUnavailableMessage[] = "This image could not be read.";

// Decodes a PNG, JPEG or WebP file into RGBA pixels, scaled down to
// kMaxPictureSide on the longer side when larger; an EXIF orientation is
// applied. Raises UserMessageError with one of the messages above.
Picture decodePicture(const QByteArray& fileBytes);

}  // namespace quillet
