/*
 * Paints saved text one glyph run per line. The TrueTypeFont chooses each glyph and its advance,
 * and the QRawFont only renders the chosen glyph indexes at positions worked out here. The x
 * position grows by the rounded advance after each glyph.
 */
#include "ui/items/saved_text_painting.h"

#include <QGlyphRun>
#include <QPainter>
#include <cmath>

#include "ui/controls/style.h"

namespace quillet {

namespace {

constexpr double kThousandths = 1000;

// The advance of a glyph in points, as the copy's widths give it.
double advanceOf(const TrueTypeFont& font, std::uint16_t glyph, double fontSize) {
    // A font that reports zero units per em falls back to 1000, so the division never divides by
    // zero.
    const double unitsPerEm = font.unitsPerEm() == 0 ? kThousandths : font.unitsPerEm();
    // For example, an advance of 1229 in 2048 units gives 600.098, which rounds to 600
    // thousandths; at size 10 that is 6 points.
    return std::round(font.advanceWidth(glyph) * kThousandths / unitsPerEm) / kThousandths * fontSize;
}

}  // namespace

void paintSavedText(QPainter& painter, const std::string& text, double fontSize, const TrueTypeFont& font,
                    QRawFont raw) {
    // Nothing is painted for a non-positive size or a raw font Qt could not load.
    if (fontSize <= 0 || !raw.isValid()) return;
    // The painter's unit is the point, so the pixel size is the point size.
    raw.setPixelSize(fontSize);
    const double ascent = font.scaledAscent(fontSize);
    // Removing carriage returns lets "\r\n" endings split like "\n".
    const QStringList lines = QString::fromStdString(text).remove(u'\r').split(u'\n');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        double x = style::itemOverlay::kTextIndent;
        const double baseline =
            ascent + style::itemOverlay::kTextLineHeight * fontSize * static_cast<double>(line);
        for (const char32_t codePoint : lines[line].toUcs4()) {
            const std::uint16_t glyph = font.glyphFor(codePoint).value_or(0);
            glyphs << glyph;
            positions << QPointF(x, baseline);
            x += advanceOf(font, glyph, fontSize);
        }
        // An empty line draws nothing but still counts, so the baselines of later lines stay
        // spaced.
        if (glyphs.isEmpty()) continue;
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        // The positions are already absolute, so the run is drawn at the origin.
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

}  // namespace quillet
