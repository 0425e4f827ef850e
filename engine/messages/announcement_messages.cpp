#include "engine/messages/announcement_messages.h"

#include "engine/message_codec.h"

namespace quillet {

namespace {

constexpr std::string_view kAnnouncementMark = "QKEN";

}  // namespace

std::string encodeAnnouncement(uint32_t version) {
    MessageWriter writer;
    writer.u32(version);
    return std::string(kAnnouncementMark) + writer.message();
}

std::optional<uint32_t> decodeAnnouncement(std::string_view message) {
    if (!message.starts_with(kAnnouncementMark)) return std::nullopt;
    MessageReader reader(message.substr(kAnnouncementMark.size()));
    if (reader.remaining() != sizeof(uint32_t)) return std::nullopt;
    return reader.u32();
}

}  // namespace quillet
