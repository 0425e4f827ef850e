/*
 * Lays text over up to maxLines_ lines and cuts the last shown line with an ellipsis. linesFor
 * runs a QTextLayout at a given width and counts its lines. heightForWidth uses that count only
 * when more than one line is allowed. paintEvent repeats the same layout and caps the line count
 * by the height the widget actually received.
 */
#include "ui/controls/elided_label.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace quillet {

ElidedLabel::ElidedLabel(QWidget* parent, int maxLines) : QFrame(parent), maxLines_(maxLines) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
    // The same text returns early, with no relayout or repaint.
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    // A new text can change the height for a width, so the layout is asked to query again.
    updateGeometry();
    update();
}

QSize ElidedLabel::sizeHint() const {
    // The preferred size is the whole text on one line. The Expanding policy and the zero-width
    // minimum let a layout shrink it.
    return QSize(fontMetrics().horizontalAdvance(text_), fontMetrics().lineSpacing());
}

bool ElidedLabel::hasHeightForWidth() const {
    // With one line the height never depends on the width, so layouts need not ask.
    return maxLines_ > 1;
}

int ElidedLabel::heightForWidth(int width) const {
    return fontMetrics().lineSpacing() * linesFor(width);
}

// Counts lines and stops at maxLines_; for example, a text needing five lines with maxLines_ 2
// gives 2. The width is clamped to 1 so a zero width still lays out, and the result is at least 1.
int ElidedLabel::linesFor(int width) const {
    QTextLayout layout(text_, font());
    layout.beginLayout();
    int lines = 0;
    while (lines < maxLines_) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(std::max(width, 1));
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

QSize ElidedLabel::minimumSizeHint() const {
    return QSize(0, fontMetrics().lineSpacing());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    const int available = std::max(contentsRect().width(), 1);
    // Drawn lines are the fewer of what the text needs and what fits the height, at least one. For
    // example, 3 needed in 40 px at 16 px spacing gives 2.
    const int lines =
        std::min(linesFor(available), std::max(1, contentsRect().height() / metrics.lineSpacing()));
    QTextLayout layout(text_, font());
    layout.beginLayout();
    // Centred in the height the layout gave.
    int y = contentsRect().top() + (contentsRect().height() - lines * metrics.lineSpacing()) / 2;
    for (int line = 0; line < lines; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid()) break;
        textLine.setLineWidth(available);
        const bool last = line == lines - 1;
        // On the last drawn line, if text remains past it, everything from that line's start is
        // elided to one width instead of being drawn as laid out.
        if (last && textLine.textStart() + textLine.textLength() < text_.size()) {
            const QString rest = text_.mid(textLine.textStart());
            painter.drawText(QPoint(contentsRect().left(), y + metrics.ascent()),
                             metrics.elidedText(rest, Qt::ElideRight, available));
            break;
        }
        // Each line is drawn as the substring the layout chose, at its baseline, y plus the
        // ascent.
        painter.drawText(QPoint(contentsRect().left(), y + metrics.ascent()),
                         text_.mid(textLine.textStart(), textLine.textLength()));
        y += metrics.lineSpacing();
    }
    layout.endLayout();
}

void ElidedLabel::changeEvent(QEvent* event) {
    // A font change alters advances and line spacing, so the size hints are refreshed.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QFrame::changeEvent(event);
}

}  // namespace quillet
