#pragma once

#include <QFuture>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <optional>

#include "signatures/stored_drawings.h"
#include "signatures/stored_drawings_location.h"

namespace quillet {

// The record file's queue: reads, writes and removals run one at a time on a
// worker of their own, in the order they were asked for, and the caller never
// waits. A write or removal that a later one will overwrite before it starts
// with no read between is skipped, so after a burst of changes the file holds
// the last record. Failures are silent. Calls come from one thread (the UI's).
class StoredDrawingsStore {
public:
    explicit StoredDrawingsStore(StoredDrawingsLocation location);
    // Finishes what is queued.
    ~StoredDrawingsStore();

    StoredDrawingsStore(const StoredDrawingsStore&) = delete;
    StoredDrawingsStore& operator=(const StoredDrawingsStore&) = delete;

    // The record as readStoredDrawings gives it, after every change asked
    // for before.
    QFuture<std::optional<StoredDrawings>> read();
    void write(StoredDrawings record);
    void remove();

    // Blocks until everything queued so far is done.
    void waitForDone();

private:
    void change(std::optional<StoredDrawings> record);

    const StoredDrawingsLocation location_;
    // Queue positions: of the last task, the last change and the last read.
    std::uint64_t lastQueued_ = 0;
    std::atomic<std::uint64_t> lastChange_{0};
    std::atomic<std::uint64_t> lastRead_{0};
    QThreadPool worker_;
};

}  // namespace quillet
