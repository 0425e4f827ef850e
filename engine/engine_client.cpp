#include "engine/engine_client.h"

#include <algorithm>
#include <cstring>

#include "engine/engine_location.h"
#include "engine/engine_protocol.h"
#include "engine/message_codec.h"
#include "engine/scaled_pixels.h"
#include "engine/shared_file.h"

namespace quillet {

namespace {

MessageWriter request(EngineRequest kind) {
    MessageWriter writer;
    writer.u8(static_cast<uint8_t>(kind));
    return writer;
}

DocumentFacts readFacts(MessageReader& reader) {
    DocumentFacts facts;
    facts.pageCount = reader.i32();
    facts.securityRevision = reader.i32();
    facts.permissions = reader.u32();
    const uint32_t sizes = reader.u32();
    if (sizes > static_cast<uint32_t>(std::max(facts.pageCount, 0)))
        throw ProtocolError("The engine reported more page sizes than pages.");
    for (uint32_t index = 0; index < sizes; ++index) {
        const float width = reader.f32();
        const float height = reader.f32();
        facts.pageSizes.push_back({width, height});
    }
    return facts;
}

// Thrown out of a wait whose caller no longer wants the answer.
struct WaitAbandoned {};

// Thrown out of a wait once the engine has used the operation's processor time.
struct ProcessorTimeUsedUp {};

constexpr const char* kTookTooLong = "The PDF engine took too long.";

// What a wait does at each tick: the caller's own look, then a look at the
// processor time the engine has used since the request. An engine whose
// clock cannot be read is left to the limit on the clock.
std::function<void()> watchingProcessorTime(const EngineProcess& engine, std::chrono::milliseconds limit,
                                            const std::function<void()>& whileWaiting) {
    const std::optional<std::chrono::nanoseconds> before = engine.cpuTime();
    return [&engine, limit, before, &whileWaiting] {
        if (whileWaiting) whileWaiting();
        if (!before) return;
        const std::optional<std::chrono::nanoseconds> now = engine.cpuTime();
        if (now && *now - *before > limit) throw ProcessorTimeUsedUp{};
    };
}

// A side of a rough drawing: a lower resolution, never below one pixel.
int roughSide(int side) {
    return std::max(1, side / kRoughDrawingDivisor);
}

}  // namespace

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
    if (program_.empty()) program_ = enginePath();
    process_ = EngineProcess::start(program_, limits_.memory);
    ++engineNumber_;
    processId_ = process_->processId();
    return *process_;
}

void EngineClient::startAhead() {
    try {
        running();
    } catch (const std::exception&) {
    }
}

void EngineClient::adopt(const EngineHandOver& started) {
    stop();
    process_ = EngineProcess::adopt(started);
    if (!process_) return;
    ++engineNumber_;
    processId_ = process_->processId();
}

void EngineClient::stop() {
    process_.reset();
    processId_ = 0;
}

std::string EngineClient::exchange(std::string_view head, std::string_view trailing,
                                   std::chrono::milliseconds limit, const std::function<void()>& whileWaiting,
                                   [[maybe_unused]] NativeHandle attached,
                                   const std::function<void()>& afterSending) {
    EngineProcess& engine = running();
    std::string reply;
    ReceiveStatus status = ReceiveStatus::closed;
    const std::function<void()> watched = watchingProcessorTime(engine, limit, whileWaiting);
#ifdef _WIN32
    const bool sent = engine.channel().send(head, trailing);
#else
    const bool sent = attached >= 0 ? engine.channel().sendWithDescriptor(head, attached)
                                    : engine.channel().send(head, trailing);
#endif
    if (sent) {
        if (afterSending) afterSending();
        try {
            const auto deadline = MessageChannel::Clock::now() + kEngineWallClockAllowance * limit;
            status = engine.channel().receive(reply, deadline, watched);
        } catch (const WaitAbandoned&) {
            stop();
            throw EngineStoppedError("The PDF engine was stopped: its answer is no longer wanted.");
        } catch (const ProcessorTimeUsedUp&) {
            stop();
            throw EngineTimeLimitError(kTookTooLong);
        }
    }
    if (status == ReceiveStatus::received) {
        if (static_cast<EngineReply>(reply[0]) == EngineReply::failure) {
            MessageReader reader(std::string_view(reply).substr(1));
            throw std::runtime_error(std::string(reader.bytes()));
        }
        return reply;
    }
    stop();
    if (status == ReceiveStatus::timedOut) throw EngineTimeLimitError(kTookTooLong);
    throw EngineStoppedError("The PDF engine stopped.");
}

std::string EngineClient::sendFile(MessageWriter& head, const FileBytes& bytes,
                                   const std::function<void()>& whileWaiting) {
#ifndef _WIN32
    // A file the bytes were mapped from goes as it is; other bytes go
    // through memory of their own. The engine maps either: no copy of the
    // file crosses the channel.
    const std::optional<SharedFile> memory =
        bytes.descriptor() >= 0 ? std::nullopt : SharedFile::of(bytes.view());
    const int attached = memory ? memory->descriptor() : bytes.descriptor();
    if (attached >= 0) {
        head.u8(static_cast<uint8_t>(FilePlacement::attachedMemory)).u64(bytes.size());
        return exchange(head.message(), {}, limits_.open, whileWaiting, attached);
    }
#endif
    head.u8(static_cast<uint8_t>(FilePlacement::inlineBytes)).lengthOfTrailingBytes(bytes.size());
    return exchange(head.message(), bytes.view(), limits_.open, whileWaiting);
}

std::optional<DocumentFacts> EngineClient::openInEngine(DocumentId id, const FileBytes& bytes,
                                                        const PasswordSource& password, int pageLimit,
                                                        std::optional<std::string>& passwordThatOpened,
                                                        const std::function<bool()>& stopRequested) {
    std::function<void()> abandonWhenStopped;
    if (stopRequested)
        abandonWhenStopped = [&stopRequested] {
            if (stopRequested()) throw WaitAbandoned{};
        };
    MessageWriter head = request(EngineRequest::open);
    head.u64(id).i32(pageLimit);
    std::string reply = sendFile(head, bytes, abandonWhenStopped);
    passwordThatOpened.reset();
    for (;;) {
        MessageReader reader(reply);
        switch (static_cast<EngineReply>(reader.u8())) {
            case EngineReply::opened:
                return readFacts(reader);
            case EngineReply::openFailed:
                return std::nullopt;
            case EngineReply::needPassword: {
                passwordThatOpened = password ? password() : std::nullopt;
                MessageWriter answer = request(EngineRequest::password);
                answer.u8(passwordThatOpened ? 1 : 0);
                if (passwordThatOpened) answer.bytes(*passwordThatOpened);
                reply = exchange(answer.message(), {}, limits_.open, abandonWhenStopped);
                break;
            }
            default:
                stop();
                throw EngineStoppedError("The PDF engine answered out of turn.");
        }
    }
}

EngineOpenResult EngineClient::open(FileBytes bytes, const PasswordSource& password, int pageLimit,
                                    const std::function<bool()>& stopRequested) {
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
    const PasswordSource again = [&remaining] { return std::exchange(remaining, std::nullopt); };
    std::optional<std::string> unused;
    if (!openInEngine(id, held.bytes, again, held.pageLimit, unused)) return false;
    held.openInEngine = engineNumber_;
    if (held.formsLeftOut)
        exchange(request(EngineRequest::leaveOutForms).u64(id).message(), {}, limits_.open);
    return true;
}

std::optional<std::string> EngineClient::copyWithoutSecurity(DocumentId id) {
    return guarded([&] { return copyInEngine(id); });
}

std::optional<std::string> EngineClient::copyInEngine(DocumentId id) {
    HeldDocument* held = find(id);
    if (!held || !ensureOpen(id, *held)) return std::nullopt;
    std::string reply =
        exchange(request(EngineRequest::copyWithoutSecurity).u64(id).message(), {}, limits_.copy);
    MessageReader reader(reply);
    if (static_cast<EngineReply>(reader.u8()) != EngineReply::bytes) return std::nullopt;
    return std::string(reader.bytes());
}

std::optional<BgraPixels> EngineClient::render(DocumentId id, int pageIndex, int width, int height,
                                               const std::function<bool()>& stopRequested) {
    return guarded([&]() -> std::optional<BgraPixels> {
        try {
            return drawInEngine(id, pageIndex, width, height, stopRequested);
        } catch (const EngineTimeLimitError&) {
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
    shared.setCancel(stopRequested && stopRequested());
    const auto cancelWhenStopped = [&] {
        if (stopRequested && stopRequested()) shared.setCancel(true);
    };
    MessageWriter drawing = request(EngineRequest::render);
    drawing.u64(id).i32(pageIndex).i32(width).i32(height);
    // The memory the drawing is copied into is made while the engine draws,
    // on the other processor, rather than after.
    const size_t size = size_t(kBytesPerDrawnPixel) * size_t(width) * size_t(height);
    BgraPixels pixels{width, height, {}};
    std::string reply = exchange(drawing.message(), {}, limits_.draw, cancelWhenStopped, kNoHandle,
                                 [&pixels, size] { pixels.bytes.resize(size); });
    if (static_cast<EngineReply>(reply[0]) != EngineReply::drawn) return std::nullopt;
    shared.mapAhead(size, false);
    std::copy_n(shared.pixels().begin(), size, pixels.bytes.begin());
    shared.releasePages(size);
    return pixels;
}

std::optional<std::u32string> EngineClient::pageText(DocumentId id, int pageIndex) {
    return guarded([&]() -> std::optional<std::u32string> {
        HeldDocument* held = find(id);
        if (!held || !ensureOpen(id, *held)) return std::nullopt;
        std::string reply =
            exchange(request(EngineRequest::pageText).u64(id).i32(pageIndex).message(), {}, limits_.text);
        MessageReader reader(reply);
        if (static_cast<EngineReply>(reader.u8()) != EngineReply::text) return std::nullopt;
        std::string_view units = reader.bytes();
        if (units.size() % sizeof(char32_t) != 0) throw ProtocolError("The engine sent part of a character.");
        std::u32string text(units.size() / sizeof(char32_t), U'\0');
        std::memcpy(text.data(), units.data(), units.size());
        return text;
    });
}

void EngineClient::leaveOutForms(DocumentId id) {
    HeldDocument* held = find(id);
    if (!held) return;
    held->formsLeftOut = true;
    // Done at the next reopen when no engine holds the document now.
    if (process_ && held->openInEngine == engineNumber_)
        guarded([&] {
            return exchange(request(EngineRequest::leaveOutForms).u64(id).message(), {}, limits_.open);
        });
}

void EngineClient::close(DocumentId id) {
    auto it = documents_.find(id);
    if (it == documents_.end()) return;
    const bool inThisEngine = process_ && it->second.openInEngine == engineNumber_;
    documents_.erase(it);
    if (!inThisEngine) return;
    try {
        exchange(request(EngineRequest::close).u64(id).message(), {}, limits_.close);
    } catch (const std::exception&) {
        // The engine has been ended, and the document with it.
    }
}

}  // namespace quillet
