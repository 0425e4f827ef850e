#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/engine_process.h"
#include "engine/engine_types.h"
#include "engine/message_codec.h"
#include "engine/reply_wait.h"
#include "errors/user_message_error.h"
#include "pdf/read/file_bytes.h"

namespace quillet {

// How much processor time one operation may take in the engine before it is
// ended. Processor time, not time on the clock: what a file gives must not
// depend on what else the computer is doing.
constexpr std::chrono::milliseconds kEngineOpenTimeLimit{15'000};
constexpr std::chrono::milliseconds kEngineDrawTimeLimit{10'000};
constexpr std::chrono::milliseconds kEngineTextTimeLimit{10'000};
constexpr std::chrono::milliseconds kEngineCopyTimeLimit{15'000};
constexpr std::chrono::milliseconds kEngineCloseTimeLimit{5'000};
// The time on the clock an operation may take, as a multiple of its
// processor-time limit: a safety net for an engine that does not get to work
// (stopped, or starved of the processor), generous enough that a busy
// machine does not reach it before the processor-time limit.
constexpr int kEngineWallClockAllowance = 3;
// A page past the drawing limit is drawn once more with its width and height
// divided by this, and enlarged.
constexpr int kRoughDrawingDivisor = 2;
// The most memory the engine may map (1.5 GB).
constexpr uint64_t kEngineMemoryLimit = 1536ull * 1024 * 1024;

struct EngineLimits {
    std::chrono::milliseconds open = kEngineOpenTimeLimit;
    std::chrono::milliseconds draw = kEngineDrawTimeLimit;
    std::chrono::milliseconds text = kEngineTextTimeLimit;
    std::chrono::milliseconds copy = kEngineCopyTimeLimit;
    std::chrono::milliseconds close = kEngineCloseTimeLimit;
    uint64_t memory = kEngineMemoryLimit;
};

// The engine went past a limit or stopped in the middle of an operation. It
// has been ended; the next operation starts a new one.
class EngineStoppedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The engine went past the time limit of an operation and has been ended.
class EngineTimeLimitError : public EngineStoppedError {
public:
    using EngineStoppedError::EngineStoppedError;
};

// The engine program speaks another version of the messages than this
// application (an installation with parts of two versions): it has been
// ended before either side read what the other did not mean. Every engine
// started from that program would fail alike, so the sentence tells the user
// what mends it.
class EngineMismatchError : public UserMessageError {
public:
    EngineMismatchError();
};

// PDFium's operations, run in a quillet_engine process of their own under
// the limits above, each counted from the request to its answer. The process
// starts on the first operation and is kept; when an operation ends it (a
// limit, a crash), the operation fails with EngineStoppedError
// (EngineTimeLimitError for a limit) and the next one starts a new process,
// in which each document still open here is opened again from its bytes
// (with the password that opened it) when it is next used. Not thread-safe:
// one caller drives it, one operation at a time. An engine that cannot work
// at all (its program or PDFium missing) fails every operation with
// std::runtime_error, and one of another version (see kEngineProtocolVersion)
// with EngineMismatchError.
class EngineClient {
public:
    explicit EngineClient(EngineLimits limits = {}, std::filesystem::path program = {});
    ~EngineClient();
    EngineClient(const EngineClient&) = delete;
    EngineClient& operator=(const EngineClient&) = delete;

    // stopRequested is asked while the engine opens; once it says yes, the
    // engine is ended and the open fails with EngineStoppedError.
    EngineOpenResult open(FileBytes bytes, const PasswordSource& password, int pageLimit,
                          const std::function<bool()>& stopRequested = {});
    std::optional<std::string> copyWithoutSecurity(DocumentId id);
    // stopRequested is asked while the engine draws; once it says yes, the
    // engine is asked to abandon the drawing. A page the engine cannot draw
    // within the drawing limit is drawn once more, in a new engine, at a
    // lower resolution (see kRoughDrawingDivisor) and enlarged to the size
    // asked for, marked rough: a rough picture beats none. When that drawing
    // goes past the limit too, the render fails with EngineTimeLimitError.
    std::optional<BgraPixels> render(DocumentId id, int pageIndex, int width, int height,
                                     const std::function<bool()>& stopRequested = {});
    std::optional<std::u32string> pageText(DocumentId id, int pageIndex);
    void leaveOutForms(DocumentId id);
    // Never fails: a document the engine cannot close goes with the engine.
    void close(DocumentId id);
    // Starts the engine, which loads PDFium while the caller goes on, so the
    // first operation does not wait for either. Never fails: an engine that
    // cannot start fails the first operation instead.
    void startAhead();
    // Drives an engine started elsewhere (see EngineHandOver) from now on, in
    // place of any it runs; one that cannot be taken over is started anew on
    // the first operation.
    void adopt(const EngineHandOver& started);

    // The running engine's process number, 0 when none runs. Safe to read
    // from any thread.
    int64_t processId() const { return processId_.load(); }

private:
    struct HeldDocument {
        FileBytes bytes;
        std::optional<std::string> password;  // the one that opened it
        int pageLimit = 0;
        bool formsLeftOut = false;
        uint64_t openInEngine = 0;  // which engine process holds it; 0 none
    };

    // A request as it goes on the channel: its message, bytes sent right
    // after it as part of it (an open's file, spared a copy), and a
    // descriptor sent along with it.
    struct OutgoingRequest {
        std::string message;
        std::string_view trailing = {};
        NativeHandle attached = kNoHandle;
    };

    EngineProcess& running();
    void stop();
    bool ensureOpen(DocumentId id, HeldDocument& held);
    // Sends one request and waits for its reply; ends the engine and throws
    // EngineTimeLimitError when the engine has used `limit` of processor time
    // on it (or kEngineWallClockAllowance × limit on the clock) without
    // answering, EngineStoppedError when the engine is gone or answerWanted
    // (asked while waiting) says no. A new engine's announcement is read
    // first, under the same limits. afterSending runs whenever the request
    // was sent, before the reply is awaited, while the engine works on it.
    std::string exchange(const OutgoingRequest& request, std::chrono::milliseconds limit,
                         const std::function<bool()>& answerWanted = {},
                         const std::function<void()>& afterSending = {});
    // Reads the announcement of an engine this client has not heard from;
    // ends it and throws EngineMismatchError when it speaks another version.
    void readAnnouncement(EngineProcess& engine, ReplyWait& wait);
    // Ends the engine after a wait that did not end in a message, and throws
    // what the caller is to hear.
    [[noreturn]] void endAfter(WaitEnd end);
    // Sends an open request with the file's bytes.
    std::string sendFile(DocumentId id, int pageLimit, const FileBytes& bytes,
                         const std::function<bool()>& answerWanted);
    // Runs the open exchange: the request, then passwords for as long as the
    // engine asks for them. Facts when opened.
    std::optional<DocumentFacts> openInEngine(DocumentId id, const FileBytes& bytes,
                                              const PasswordSource& password, int pageLimit,
                                              std::optional<std::string>& passwordThatOpened,
                                              const std::function<bool()>& stopRequested = {});
    std::optional<std::string> copyInEngine(DocumentId id);
    std::optional<BgraPixels> drawInEngine(DocumentId id, int pageIndex, int width, int height,
                                           const std::function<bool()>& stopRequested);
    HeldDocument* find(DocumentId id);

    // Runs work; an engine that answers what cannot be read is ended like
    // one that stopped.
    template <typename Work>
    auto guarded(Work work) -> decltype(work()) {
        try {
            return work();
        } catch (const ProtocolError& error) {
            stop();
            throw EngineStoppedError(error.what());
        }
    }

    EngineLimits limits_;
    std::filesystem::path program_;
    std::unique_ptr<EngineProcess> process_;
    // Whether the running engine's announcement has been read.
    bool announcementRead_ = false;
    uint64_t engineNumber_ = 0;
    std::atomic<int64_t> processId_ = 0;
    std::map<DocumentId, HeldDocument> documents_;
    DocumentId nextId_ = 1;
};

}  // namespace quillet
