// Time to cut the ink out of a 1600 × 1200 photo of a signature, decoding
// included, as the editor does when a picture is chosen.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "signatures/ink_extraction.h"
#include "signatures/picture_decoder.h"

namespace {

using namespace quillet;

// Builds a 1600 × 1200 off-white picture with twelve antialiased 9-pixel strokes, then encodes it
// in the given Qt image format, so each benchmark decodes real compressed bytes rather than a raw
// image.
QByteArray photo(const char* format) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(QColor(228, 226, 220));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(25, 35, 110), 9));
    // The modulo terms vary the ends of each stroke: for i = 0 the line runs from (200, 700) to
    // (260, 520), and for i = 1 from (300, 663) to (360, 561).
    for (int i = 0; i < 12; ++i)
        painter.drawLine(200 + 100 * i, 700 - 37 * (i % 5), 260 + 100 * i, 520 + 41 * (i % 4));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Decoding and extraction both run inside the timed loop, and DoNotOptimize keeps the result so
// that neither step is dropped.
void DecodeAndExtract(benchmark::State& state, const char* format) {
    const QByteArray bytes = photo(format);
    for (auto _ : state) benchmark::DoNotOptimize(extractInk(decodePicture(bytes)));
}
BENCHMARK_CAPTURE(DecodeAndExtract, jpeg_1600x1200, "jpeg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeAndExtract, png_1600x1200, "png")->Unit(benchmark::kMillisecond);

// The PNG is decoded once, before the loop, so this time set against the png case above shows what
// decoding costs.
void ExtractOnly(benchmark::State& state) {
    const Picture picture = decodePicture(photo("png"));
    for (auto _ : state) benchmark::DoNotOptimize(extractInk(picture));
}
BENCHMARK(ExtractOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
