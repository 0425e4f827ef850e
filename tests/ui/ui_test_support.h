#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QThread>

namespace testing_support {

// Lets the event loop run until the future is done: the session resumes its
// flows on the UI thread, so a plain wait would never end.
template <typename T>
void awaitFuture(const QFuture<T>& future) {
    while (!future.isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
    QCoreApplication::processEvents();
}

// Counts the notifications a QObject's changed() signal sends.
class ChangeCounter {
public:
    template <typename Source>
    explicit ChangeCounter(Source* source) {
        QObject::connect(source, &Source::changed, source, [this] { ++count_; });
    }
    int take() { return std::exchange(count_, 0); }

private:
    int count_ = 0;
};

}  // namespace testing_support
