#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>

namespace testing_support {

// Queued layout passes settle before a picture is taken.
inline void settleForPicture() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Writes the widget as folder/name.png and says so on standard output.
inline bool savePicture(QWidget& window, const QDir& folder, const QString& name) {
    settleForPicture();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace testing_support
