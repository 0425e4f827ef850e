#pragma once

// Drawing on the pad as a user does, with mouse events sent by QTest.
#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <functional>
#include <vector>

#include "ui/pad/signature_pad.h"

namespace testing_support {

// Press at the first point, move through the others, lift at the last.
inline void drawStroke(QWidget* area, const std::vector<QPoint>& points) {
    QTest::mousePress(area, Qt::LeftButton, {}, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) QTest::mouseMove(area, points[i]);
    QTest::mouseRelease(area, Qt::LeftButton, {}, points.back());
}

// A handwritten-looking signature across the area: a capital, a run of
// loops, a dot over them and an underline.
inline void drawSampleSignature(QWidget* area) {
    const double w = area->width();
    const double h = area->height();
    std::vector<QPoint> capital;
    for (double t = 0; t <= 1.0001; t += 0.04)
        capital.emplace_back(qRound(w * 0.1 + w * 0.06 * std::sin(t * M_PI)), qRound(h * 0.2 + h * 0.52 * t));
    drawStroke(area, capital);
    std::vector<QPoint> loops;
    for (double t = 0; t <= 6 * 2 * M_PI; t += 0.12)
        loops.emplace_back(qRound(w * 0.16 + w * 0.018 * t - w * 0.035 * std::sin(t)),
                           qRound(h * 0.56 - h * 0.16 * std::cos(t)));
    drawStroke(area, loops);
    drawStroke(area, {QPoint(qRound(w * 0.5), qRound(h * 0.28))});
    std::vector<QPoint> underline;
    for (double t = 0; t <= 1.0001; t += 0.05)
        underline.emplace_back(qRound(w * 0.12 + w * 0.7 * t),
                               qRound(h * 0.8 - h * 0.1 * t + h * 0.04 * std::sin(t * 6)));
    drawStroke(area, underline);
}

// The pad that is open, or none.
inline quillet::SignaturePad* openPad() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* pad = qobject_cast<quillet::SignaturePad*>(widget); pad && pad->isVisible()) return pad;
    return nullptr;
}

// Runs the steps on the pad once it is open; a pad the steps leave open is
// cancelled, so a failing step never leaves the test waiting.
inline void whenPadOpens(std::function<void(quillet::SignaturePad&)> steps) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, steps] {
        quillet::SignaturePad* pad = openPad();
        if (!pad) return;
        poll->stop();
        poll->deleteLater();
        steps(*pad);
        if (pad->isVisible()) pad->reject();
    });
    poll->start(5);
}

}  // namespace testing_support
