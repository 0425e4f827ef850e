// Stands in for a quillet_engine that speaks other messages than this build:
// takes the engine's command line, sends one first message and then reads
// until the application ends it. Built twice: OTHER_VERSION announces the
// next version of the messages; otherwise the first message is an answer,
// as from a program that announces nothing.
#include <string>
#include <string_view>

#include "engine/engine_process.h"
#include "engine/engine_protocol.h"
#include "engine/message_channel.h"
#include "engine/messages/announcement_messages.h"
#include "engine/messages/document_messages.h"

int main(int argc, char** argv) {
    using namespace quillet;
    int descriptor = -1;
    for (int index = 1; index + 1 < argc; index += 2)
        if (std::string_view(argv[index]) == kChannelArgument) descriptor = std::stoi(argv[index + 1]);
    if (descriptor < 0) return 2;
    MessageChannel channel(descriptor, descriptor);
#ifdef OTHER_VERSION
    const std::string first = encodeAnnouncement(kEngineProtocolVersion + 1);
#else
    const std::string first = encodeDoneReply();
#endif
    if (!channel.send(first)) return 1;
    std::string message;
    while (channel.receive(message, MessageChannel::Clock::time_point::max()) == ReceiveStatus::received) {
    }
    return 0;
}
