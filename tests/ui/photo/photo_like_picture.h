#pragma once

// A picture that looks like a phone photo of a signature on paper: blue ink
// in handwriting-like loops with a varying pen width, on grey-white paper
// that is lit unevenly and shaded towards one corner, slightly out of focus,
// with sensor noise, saved as JPEG. Made in the test, the same every time.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <random>

namespace testing_support {

struct PhotoLikePicture {
    QByteArray jpeg;
    QSize size;
    QRect inkBounds;  // where the ink was drawn, pen width included
    QColor ink;
};

namespace photo_like_detail {

inline int clampLevel(double level) {
    return std::clamp(static_cast<int>(std::lround(level)), 0, 255);
}

// Paper: a bright sheet, darker towards the lower right corner and with a
// soft, uneven lighting across it.
inline void paintPaper(QImage& image) {
    const double w = image.width();
    const double h = image.height();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double shade = 34 * std::pow((x / w + y / h) / 2, 1.6);
            const double uneven =
                5 * std::sin(x / w * 5.1 + 0.7) * std::cos(y / h * 3.3) + 3 * std::sin(y / h * 9.0);
            const double level = 232 - shade + uneven;
            line[x] = qRgb(clampLevel(level + 2), clampLevel(level), clampLevel(level - 6));
        }
    }
}

// Handwriting: loops along a line (a looped cycloid), a capital stroke
// before them and a flourish under them, each drawn as short pieces whose
// width follows the pen's speed as a real pen's does.
inline QRect paintInk(QImage& image, const QColor& ink) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = image.width() / 1600.0;
    QRectF bounds;
    const auto stroke = [&](const std::vector<QPointF>& points, double baseWidth) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double width =
                baseWidth * unit * (0.75 + 0.5 * std::fabs(std::sin(static_cast<double>(i) * 0.09)));
            painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLine(points[i - 1], points[i]);
            const QRectF dot(points[i].x() - width / 2, points[i].y() - width / 2, width, width);
            bounds = bounds.isNull() ? dot : bounds.united(dot);
        }
    };
    const QPointF origin(image.width() * 0.28, image.height() * 0.52);
    std::vector<QPointF> loops;
    for (double t = 0; t <= 7 * 2 * M_PI; t += 0.05) {
        const double a = 16 * unit;
        const double b = 38 * unit * (0.8 + 0.2 * std::sin(t / 3));
        loops.emplace_back(origin.x() + a * t - b * std::sin(t),
                           origin.y() - b * std::cos(t) + 4 * unit * std::sin(t / 5));
    }
    stroke(loops, 5.0);
    std::vector<QPointF> capital;
    for (double t = 0; t <= 1; t += 0.01)
        capital.emplace_back(origin.x() - 70 * unit + 60 * unit * std::sin(t * M_PI),
                             origin.y() - 110 * unit + 170 * unit * t);
    stroke(capital, 6.0);
    std::vector<QPointF> flourish;
    for (double t = 0; t <= 1; t += 0.005)
        flourish.emplace_back(origin.x() - 60 * unit + 820 * unit * t,
                              origin.y() + 95 * unit + 22 * unit * std::sin(t * 2.6 * M_PI) - 30 * unit * t);
    stroke(flourish, 4.0);
    return bounds.toAlignedRect().intersected(image.rect());
}

// Out of focus: a little smoothing by scaling down and up again.
inline QImage soften(const QImage& image) {
    return image.scaled(image.size() * 0.55, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

inline void addNoise(QImage& image, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 4.5);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double grain = noise(random);
            line[x] = qRgb(clampLevel(qRed(line[x]) + grain + noise(random) * 0.3),
                           clampLevel(qGreen(line[x]) + grain), clampLevel(qBlue(line[x]) + grain));
        }
    }
}

}  // namespace photo_like_detail

inline PhotoLikePicture makePhotoLikePicture(QSize size = QSize(1600, 1200), QColor ink = QColor(22, 38, 112),
                                             int jpegQuality = 82, unsigned seed = 12) {
    QImage image(size, QImage::Format_RGB32);
    photo_like_detail::paintPaper(image);
    const QRect inkBounds = photo_like_detail::paintInk(image, ink);
    image = photo_like_detail::soften(image);
    photo_like_detail::addNoise(image, seed);

    PhotoLikePicture picture{{}, size, inkBounds, ink};
    QBuffer buffer(&picture.jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", jpegQuality);
    return picture;
}

}  // namespace testing_support
