#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>

namespace quillet {

// Runs work on one of the pool's threads and hands its result, or what it
// threw, back through a future. The work must be copyable (QThreadPool takes
// a std::function) and must not wait for anything queued behind it on the
// same pool.
template <typename Work>
auto runInPool(QThreadPool& pool, Work work) -> QFuture<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

// Work away from the calling thread on Qt's shared pool.
template <typename Work>
auto runInBackground(Work work) {
    return runInPool(*QThreadPool::globalInstance(), std::move(work));
}

// Destroys value on Qt's shared pool, so that the caller does not wait while
// a structure of many small objects is given back.
template <typename Value>
void releaseInBackground(Value value) {
    auto held = std::make_shared<Value>(std::move(value));
    runInBackground([held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace quillet
