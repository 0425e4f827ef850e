/*
 * Turns QtKeychain's signal-driven jobs into futures that get a single answer. The answer is the
 * job's result when it finishes, or a fallback when the timer runs out first: nothing for a read,
 * false for a write. The finished handler and the timer share one JobAnswer, whose given_ flag
 * makes the later of the two a no-op. Keychain errors also map to the fallback, so the futures are
 * not failed.
 */
#include "platform/keychain_secure_store.h"

#include <qt6keychain/keychain.h>

#include <QPromise>
#include <QTimer>
#include <memory>

namespace quillet {

namespace {

// One answer per job: whichever comes first, the job's or the time-out's.
template <typename T>
class JobAnswer {
public:
    JobAnswer() { promise_.start(); }
    QFuture<T> future() { return promise_.future(); }

    void give(T value) {
        // The second of the two callbacks arrives here and is dropped, so the promise gets only
        // one result.
        if (given_) return;
        given_ = true;
        promise_.addResult(std::move(value));
        promise_.finish();
    }

private:
    QPromise<T> promise_;
    bool given_ = false;
};

// Starts the job and gives the fallback when it has not finished in time.
// The job deletes itself when it finishes, even after the time-out.
template <typename T, typename Job, typename OnFinished>
QFuture<T> runJob(Job* job, std::chrono::milliseconds timeout, T fallback, OnFinished onFinished) {
    auto answer = std::make_shared<JobAnswer<T>>();
    QFuture<T> future = answer->future();
    // With the job as context, this handler is disconnected when the job is deleted.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [answer, job, onFinished](QKeychain::Job*) { answer->give(onFinished(*job)); });
    // The timer also uses the job as context, so a time-out that comes after the job has deleted
    // itself never runs.
    QTimer::singleShot(timeout, job, [answer, fallback] { answer->give(fallback); });
    job->setAutoDelete(true);
    job->start();
    return future;
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds timeout)
    : service_(std::move(service)), timeout_(timeout) {}

QFuture<std::optional<QString>> KeychainSecureStore::read(const QString& key) {
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(key);
    return runJob<std::optional<QString>>(
        job, timeout_, std::nullopt, [](const QKeychain::ReadPasswordJob& done) -> std::optional<QString> {
            // A keychain error counts as having no value rather than failing the future.
            if (done.error() != QKeychain::NoError) return std::nullopt;
            return done.textData();
        });
}

QFuture<bool> KeychainSecureStore::write(const QString& key, const QString& value) {
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setKey(key);
    job->setTextData(value);
    return runJob<bool>(job, timeout_, false, [](const QKeychain::WritePasswordJob& done) {
        return done.error() == QKeychain::NoError;
    });
}

}  // namespace quillet
