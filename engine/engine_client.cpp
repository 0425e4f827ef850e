/*
 * Talks to the PDF engine, a separate process, one request and one reply at a time, and keeps
 * documents usable across engine restarts. running() starts a process when none is live and
 * numbers each engine in engineNumber_. Each held document records the number of the engine it was
 * opened in, so ensureOpen reopens it with the same bytes and password after a replacement.
 * exchange() reads a fresh engine's announcement before its first reply; any ending other than a
 * reply stops the process and throws.
 */
#include "engine/engine_client.h"

#include <algorithm>

#include "engine/engine_location.h"
#include "engine/engine_protocol.h"
#include "engine/messages/announcement_messages.h"
#include "engine/messages/copy_messages.h"
#include "engine/messages/document_messages.h"
#include "engine/messages/failure_messages.h"
#include "engine/messages/open_messages.h"
#include "engine/messages/render_messages.h"
#include "engine/messages/text_messages.h"
#include "engine/scaled_pixels.h"
#include "engine/shared_file.h"

namespace quillet {

namespace {

constexpr const char* kTookTooLong = "The PDF engine took too long.";
constexpr const char* kEngineMismatch =
    "The PDF engine does not match this version of Quillet. Reinstall Quillet.";

// A side of a rough drawing: a lower resolution, never below one pixel.
int roughSide(int side) {
    return std::max(1, side / kRoughDrawingDivisor);
}

bool sendRequest(MessageChannel& channel, std::string_view message, std::string_view trailing,
                 [[maybe_unused]] NativeHandle attached) {
#ifndef _WIN32
    // Outside Windows, a request with a descriptor sends it along with the message and no trailing
    // bytes; every other request sends its trailing bytes after the message.
    if (attached >= 0) return channel.sendWithDescriptor(message, attached);
#endif
    return channel.send(message, trailing);
}

}  // namespace

EngineMismatchError::EngineMismatchError() : UserMessageError(ErrorKind::internal, kEngineMismatch) {}

EngineClient::EngineClient(EngineLimits limits, std::filesystem::path program)
    : limits_(limits), program_(std::move(program)) {}

EngineClient::~EngineClient() {
    stop();
}

EngineProcess& EngineClient::running() {
    // One that ended while idle (killed from outside, say) is replaced
    // before it fails an operation.
    if (process_ && process_->hasEnded()) stop();
    if (process_) return *process_;
    // The engine's path is looked up on the first start and kept after that.
    if (program_.empty()) program_ = enginePath();
    process_ = EngineProcess::start(program_, limits_.memory);
    // A fresh process must announce its protocol version first, and the higher engineNumber_ tells
    // held documents that they must be opened again.
    announcementRead_ = false;
    ++engineNumber_;
    processId_ = process_->processId();
    return *process_;
}

void EngineClient::startAhead() {
    // A failure to start is dropped here; it is thrown again when an operation calls running().
    try {
        running();
    } catch (const std::exception&) {
    }
}

void EngineClient::adopt(const EngineHandOver& started) {
    stop();
    // When the hand-over yields no process, none is held and the next running() starts one of its
    // own.
    process_ = EngineProcess::adopt(started);
    announcementRead_ = false;
    if (!process_) return;
    ++engineNumber_;
    processId_ = process_->processId();
}

void EngineClient::stop() {
    // Held documents keep their engine numbers; the next engine gets a higher one, so ensureOpen
    // reopens them.
    process_.reset();
    processId_ = 0;
}

std::string EngineClient::exchange(const OutgoingRequest& request, std::chrono::milliseconds limit,
                                   const std::function<bool()>& answerWanted,
                                   const std::function<void()>& afterSending) {
    EngineProcess& engine = running();
    // The wait allows limit of processor time and kEngineWallClockAllowance times that of wall
    // time, and asks answerWanted while it waits.
    ReplyWait wait(engine, limit, kEngineWallClockAllowance * limit, answerWanted);
    if (!announcementRead_) readAnnouncement(engine, wait);
    std::string reply;
    WaitEnd end = WaitEnd::engineGone;
    // A request that cannot be sent counts as a gone engine; afterSending runs only once the
    // request is out.
    if (sendRequest(engine.channel(), request.message, request.trailing, request.attached)) {
        if (afterSending) afterSending();
        end = wait.receive(engine.channel(), reply);
    }
    if (end != WaitEnd::received) endAfter(end);
    if (std::optional<std::string> reason = decodeFailureReply(reply)) throw std::runtime_error(*reason);
    return reply;
}

void EngineClient::readAnnouncement(EngineProcess& engine, ReplyWait& wait) {
    std::string announcement;
    const WaitEnd end = wait.receive(engine.channel(), announcement);
    if (end != WaitEnd::received) endAfter(end);
    // An engine of another protocol version is stopped and not used; the error asks for a
    // reinstall.
    if (decodeAnnouncement(announcement) != kEngineProtocolVersion) {
        stop();
        throw EngineMismatchError();
    }
    announcementRead_ = true;
}

// Always stops the process and throws: a stop for an unwanted answer, a time-limit error for
// either limit, and a plain stop otherwise.
void EngineClient::endAfter(WaitEnd end) {
    stop();
    switch (end) {
        case WaitEnd::notWanted:
            throw EngineStoppedError("The PDF engine was stopped: its answer is no longer wanted.");
        case WaitEnd::processorTimeUsedUp:
        case WaitEnd::timedOut:
            throw EngineTimeLimitError(kTookTooLong);
        case WaitEnd::received:
        case WaitEnd::engineGone:
            break;
    }
    throw EngineStoppedError("The PDF engine stopped.");
}

std::string EngineClient::sendFile(DocumentId id, int pageLimit, const FileBytes& bytes,
                                   const std::function<bool()>& answerWanted) {
#ifndef _WIN32
    // A file the bytes were mapped from goes as it is; other bytes go
    // through memory of their own. The engine maps either: no copy of the
    // file crosses the channel.
    const std::optional<SharedFile> memory =
        bytes.descriptor() >= 0 ? std::nullopt : SharedFile::of(bytes.view());
    const int attached = memory ? memory->descriptor() : bytes.descriptor();
    if (attached >= 0)
        return exchange({encodeOpenWithAttachedFile(id, pageLimit, bytes.size()), {}, attached}, limits_.open,
                        answerWanted);
#endif
    // On Windows, or for bytes without a descriptor, the bytes follow the message.
    return exchange({encodeOpenWithInlineFile(id, pageLimit, bytes.size()), bytes.view()}, limits_.open,
                    answerWanted);
}

std::optional<DocumentFacts> EngineClient::openInEngine(DocumentId id, const FileBytes& bytes,
                                                        const PasswordSource& password, int pageLimit,
                                                        std::optional<std::string>& passwordThatOpened,
                                                        const std::function<bool()>& stopRequested) {
    std::function<bool()> answerWanted;
    // A stop request makes answerWanted false, which ends the wait.
    if (stopRequested) answerWanted = [&stopRequested] { return !stopRequested(); };
    std::string reply = sendFile(id, pageLimit, bytes, answerWanted);
    passwordThatOpened.reset();
    // The engine may ask for a password any number of times; each time the source is asked again
    // and its answer, or none, is sent. After an open, passwordThatOpened holds the answer that
    // worked; it stays empty if none was asked.
    for (;;) {
        OpenReply answer = decodeOpenReply(reply);
        if (answer.outcome == OpenOutcome::opened) return std::move(answer.facts);
        if (answer.outcome == OpenOutcome::failed) return std::nullopt;
        passwordThatOpened = password ? password() : std::nullopt;
        reply = exchange({encodePasswordAnswer(passwordThatOpened)}, limits_.open, answerWanted);
    }
}

EngineOpenResult EngineClient::open(FileBytes bytes, const PasswordSource& password, int pageLimit,
                                    const std::function<bool()>& stopRequested) {
    // An id is used up even by a failed open, so ids are never reused; only an opened document is
    // held, tied to the current engine.
    const DocumentId id = nextId_++;
    std::optional<std::string> passwordThatOpened;
    std::optional<DocumentFacts> facts = guarded(
        [&] { return openInEngine(id, bytes, password, pageLimit, passwordThatOpened, stopRequested); });
    if (!facts) return {};
    documents_.emplace(
        id, HeldDocument{std::move(bytes), std::move(passwordThatOpened), pageLimit, false, engineNumber_});
    return {id, std::move(*facts)};
}

EngineClient::HeldDocument* EngineClient::find(DocumentId id) {
    auto it = documents_.find(id);
    return it == documents_.end() ? nullptr : &it->second;
}

bool EngineClient::ensureOpen(DocumentId id, HeldDocument& held) {
    running();
    if (held.openInEngine == engineNumber_) return true;
    // The engine that held it has gone: the same bytes, the same password.
    auto remaining = held.password;
    // The stored password is given once; a later request in the same reopen gets no password.
    const PasswordSource again = [&remaining] { return std::exchange(remaining, std::nullopt); };
    std::optional<std::string> unused;
    if (!openInEngine(id, held.bytes, again, held.pageLimit, unused)) return false;
    held.openInEngine = engineNumber_;
    // Leaving out forms was state of the old process, so the new engine is asked again.
    if (held.formsLeftOut) decodeDoneReply(exchange({encodeLeaveOutFormsRequest(id)}, limits_.open));
    return true;
}

std::optional<std::string> EngineClient::copyWithoutSecurity(DocumentId id) {
    return guarded([&] { return copyInEngine(id); });
}

std::optional<std::string> EngineClient::copyInEngine(DocumentId id) {
    HeldDocument* held = find(id);
    if (!held || !ensureOpen(id, *held)) return std::nullopt;
    return decodeCopyReply(exchange({encodeCopyRequest(id)}, limits_.copy));
}

std::optional<BgraPixels> EngineClient::render(DocumentId id, int pageIndex, int width, int height,
                                               const std::function<bool()>& stopRequested) {
    return guarded([&]() -> std::optional<BgraPixels> {
        try {
            return drawInEngine(id, pageIndex, width, height, stopRequested);
        } catch (const EngineTimeLimitError&) {
            // On a time limit the page is drawn again with each side divided by
            // kRoughDrawingDivisor, then scaled up to the size asked and marked rough. The error
            // is passed on when no side can shrink (a 1×1 request) or a stop was asked.
            const int roughWidth = roughSide(width);
            const int roughHeight = roughSide(height);
            if ((roughWidth == width && roughHeight == height) || (stopRequested && stopRequested())) throw;
            std::optional<BgraPixels> rough =
                drawInEngine(id, pageIndex, roughWidth, roughHeight, stopRequested);
            if (!rough) return std::nullopt;
            rough->rough = true;
            return scaledUp(*rough, width, height);
        }
    });
}

std::optional<BgraPixels> EngineClient::drawInEngine(DocumentId id, int pageIndex, int width, int height,
                                                     const std::function<bool()>& stopRequested) {
    if (width < 1 || height < 1 || width > kMaxRenderSide || height > kMaxRenderSide) return std::nullopt;
    HeldDocument* held = find(id);
    if (!held || !ensureOpen(id, *held)) return std::nullopt;
    SharedPixels& shared = process_->pixels();
    // The flag is set afresh before each drawing, so a cancel left from the previous drawing does
    // not stop this one.
    shared.setCancel(stopRequested && stopRequested());
    // The engine abandons a cancelled drawing itself, and answers.
    const auto cancelWhenStopped = [&] {
        if (stopRequested && stopRequested()) shared.setCancel(true);
        return true;
    };
    // The memory the drawing is copied into is made while the engine draws,
    // on the other processor, rather than after.
    const size_t size = size_t(kBytesPerDrawnPixel) * size_t(width) * size_t(height);
    BgraPixels pixels{width, height, {}};
    const std::string reply = exchange({encodeRenderRequest({id, pageIndex, width, height})}, limits_.draw,
                                       cancelWhenStopped, [&pixels, size] { pixels.bytes.resize(size); });
    if (!decodeRenderReply(reply)) return std::nullopt;
    // The drawing is copied out of the memory shared with the engine, whose pages are then given
    // back; its size follows from width, height and kBytesPerDrawnPixel.
    shared.mapAhead(size, false);
    std::copy_n(shared.pixels().begin(), size, pixels.bytes.begin());
    shared.releasePages(size);
    return pixels;
}

std::optional<std::u32string> EngineClient::pageText(DocumentId id, int pageIndex) {
    return guarded([&]() -> std::optional<std::u32string> {
        HeldDocument* held = find(id);
        if (!held || !ensureOpen(id, *held)) return std::nullopt;
        return decodePageTextReply(exchange({encodePageTextRequest({id, pageIndex})}, limits_.text));
    });
}

void EngineClient::leaveOutForms(DocumentId id) {
    HeldDocument* held = find(id);
    if (!held) return;
    held->formsLeftOut = true;
    // Done at the next reopen when no engine holds the document now.
    if (process_ && held->openInEngine == engineNumber_)
        guarded([&] { decodeDoneReply(exchange({encodeLeaveOutFormsRequest(id)}, limits_.open)); });
}

void EngineClient::close(DocumentId id) {
    auto it = documents_.find(id);
    if (it == documents_.end()) return;
    const bool inThisEngine = process_ && it->second.openInEngine == engineNumber_;
    // The entry is removed before the engine is told, so a failed close still forgets it; a
    // document not open in the current engine needs no message.
    documents_.erase(it);
    if (!inThisEngine) return;
    try {
        guarded([&] { decodeDoneReply(exchange({encodeCloseRequest(id)}, limits_.close)); });
    } catch (const std::exception&) {
        // The engine has been ended, and the document with it.
    }
}

}  // namespace quillet
