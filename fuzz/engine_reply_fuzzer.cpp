// The application's reading of what its engine sends: any bytes, taken as
// the engine's announcement or as its answer to each request, are read or
// refused with ProtocolError, and what is read stays within the message and
// the protocol's limits. An engine a hostile file has taken over can send
// anything.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/message_codec.h"
#include "engine/messages/announcement_messages.h"
#include "engine/messages/copy_messages.h"
#include "engine/messages/document_messages.h"
#include "engine/messages/failure_messages.h"
#include "engine/messages/open_messages.h"
#include "engine/messages/render_messages.h"
#include "engine/messages/text_messages.h"

namespace {

// Runs one decoder; a refusal is an answer, anything else thrown escapes.
template <typename Decode>
void refusedOrRead(Decode decode) {
    try {
        decode();
    } catch (const quillet::ProtocolError&) {
    }
}

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillet;
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    decodeAnnouncement(reply);
    refusedOrRead([&] {
        const OpenReply open = decodeOpenReply(reply);
        require(open.facts.pageSizes.size() <= static_cast<size_t>(std::max(open.facts.pageCount, 0)));
        require(open.facts.pageSizes.size() * 2 * sizeof(float) < size);
    });
    refusedOrRead([&] {
        if (auto copy = decodeCopyReply(reply)) require(copy->size() < size);
    });
    refusedOrRead([&] { decodeRenderReply(reply); });
    refusedOrRead([&] {
        if (auto text = decodePageTextReply(reply)) require(text->size() * sizeof(char32_t) < size);
    });
    refusedOrRead([&] { decodeDoneReply(reply); });
    refusedOrRead([&] {
        if (auto reason = decodeFailureReply(reply)) require(reason->size() < size);
    });
    return 0;
}
