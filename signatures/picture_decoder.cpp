#include "signatures/picture_decoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "errors/user_message_error.h"

namespace quillet {

namespace {

// Only what the file dialog offers, told apart by content: Qt could decode
// more formats, and each one is more code open to hostile bytes.
constexpr std::array<const char*, 3> kPictureFormats = {"png", "jpeg", "webp"};

bool isPictureFormat(const QByteArray& format) {
    return std::any_of(kPictureFormats.begin(), kPictureFormats.end(),
                       [&](const char* name) { return format == name; });
}

// The size to decode at: the picture's own when it fits, otherwise scaled so
// that its longer side is kMaxPictureSide (halves rounded away from zero).
QSize decodeSize(QSize full) {
    const int longer = std::max(full.width(), full.height());
    if (longer <= kMaxPictureSide) return full;
    const double scale = static_cast<double>(kMaxPictureSide) / longer;
    const auto scaled = [scale](int side) { return std::max(1, static_cast<int>(std::round(side * scale))); };
    return {scaled(full.width()), scaled(full.height())};
}

// One decoding pass over the bytes, at the given size when it is valid; a
// null image when it fails.
QImage decode(const QByteArray& fileBytes, const QByteArray& format, QSize size) {
    QBuffer buffer;
    buffer.setData(fileBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true);
    if (size.isValid()) reader.setScaledSize(size);
    return reader.read();
}

QSize headerSize(const QByteArray& fileBytes, const QByteArray& format) {
    QBuffer buffer;
    buffer.setData(fileBytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, format).size();
}

QByteArray detectFormat(const QByteArray& fileBytes) {
    QBuffer buffer;
    buffer.setData(fileBytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

Picture toPicture(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull()) throw UserMessageError(ErrorKind::internal, kImagePixelsUnavailableMessage);
    Picture picture;
    picture.width = rgba.width();
    picture.height = rgba.height();
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    picture.rgba.resize(rowBytes * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.rgba.data() + rowBytes * static_cast<std::size_t>(y), rgba.constScanLine(y),
                    rowBytes);
    return picture;
}

}  // namespace

Picture decodePicture(const QByteArray& fileBytes) {
    if (fileBytes.size() > kMaxPictureFileBytes)
        throw UserMessageError(ErrorKind::beyondLimits, kPictureTooLargeMessage);
    const QByteArray format = detectFormat(fileBytes);
    if (!isPictureFormat(format)) throw UserMessageError(ErrorKind::unsupported, kPictureUnreadableMessage);

    // The header gives the size of the stored pixels, so a large picture is
    // decoded once, straight at the reduced size (the scaled size applies
    // before an EXIF rotation, in the same orientation as the header's).
    const QSize stored = headerSize(fileBytes, format);
    if (stored.isValid()) {
        const QSize target = decodeSize(stored);
        const QImage image = decode(fileBytes, format, target == stored ? QSize() : target);
        if (image.isNull()) throw UserMessageError(ErrorKind::damaged, kPictureUnreadableMessage);
        return toPicture(image);
    }
    // Without a size in the header the full decoding tells it.
    QImage image = decode(fileBytes, format, QSize());
    if (image.isNull()) throw UserMessageError(ErrorKind::damaged, kPictureUnreadableMessage);
    const QSize reduced = decodeSize(image.size());
    if (reduced != image.size())
        image = image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return toPicture(image);
}

}  // namespace quillet
