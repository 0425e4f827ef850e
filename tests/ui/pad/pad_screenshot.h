#pragma once

// "The pad with a drawing" for the screenshot tour: the real dialog, a
// signature drawn into it with pointer events, grabbed to a PNG.
#include <QApplication>
#include <QImage>
#include <QString>
#include <QWidget>

#include "pad_drawing.h"
#include "ui/pad/drawing_area.h"
#include "ui/pad/signature_pad.h"

namespace testing_support {

// Whether the PNG was written.
inline bool savePadWithDrawing(quillet::AppContext& context, QWidget* parent, const QString& pngPath,
                               bool forInitials = false) {
    quillet::SignaturePad pad(context, forInitials, true, parent);
    pad.show();
    QApplication::processEvents();
    drawSampleSignature(pad.drawingArea());
    QApplication::processEvents();
    return pad.grab().toImage().save(pngPath);
}

}  // namespace testing_support
