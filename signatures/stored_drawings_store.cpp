#include "signatures/stored_drawings_store.h"

#include <QPromise>
#include <memory>

#include "signatures/stored_drawings_file.h"

namespace quillet {

StoredDrawingsStore::StoredDrawingsStore(StoredDrawingsLocation location) : location_(std::move(location)) {
    // One thread takes the tasks in the order they were queued.
    worker_.setMaxThreadCount(1);
}

StoredDrawingsStore::~StoredDrawingsStore() {
    worker_.waitForDone();
}

QFuture<std::optional<StoredDrawings>> StoredDrawingsStore::read() {
    lastRead_ = ++lastQueued_;
    // Not QtConcurrent::run: a caller waiting on that future may take the
    // task and run it on its own thread, ahead of the changes queued before.
    auto promise = std::make_shared<QPromise<std::optional<StoredDrawings>>>();
    promise->start();
    worker_.start([this, promise] {
        promise->addResult(readStoredDrawings(location_));
        promise->finish();
    });
    return promise->future();
}

void StoredDrawingsStore::write(StoredDrawings record) {
    change(std::move(record));
}

void StoredDrawingsStore::remove() {
    change(std::nullopt);
}

void StoredDrawingsStore::waitForDone() {
    worker_.waitForDone();
}

// Every change decides the whole file, so a change that a later one follows
// before any read need not be made.
void StoredDrawingsStore::change(std::optional<StoredDrawings> record) {
    const std::uint64_t position = ++lastQueued_;
    lastChange_ = position;
    worker_.start([this, position, record = std::move(record)] {
        if (position < lastChange_ && position > lastRead_) return;
        if (record)
            writeStoredDrawings(location_, *record);
        else
            removeStoredDrawings(location_);
    });
}

}  // namespace quillet
