// The messages between the application and its engine: what one side
// encodes, the other decodes as it was meant, and what the application
// cannot trust is refused rather than misread.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/engine_protocol.h"
#include "engine/message_codec.h"
#include "engine/messages/announcement_messages.h"
#include "engine/messages/copy_messages.h"
#include "engine/messages/document_messages.h"
#include "engine/messages/failure_messages.h"
#include "engine/messages/open_messages.h"
#include "engine/messages/render_messages.h"
#include "engine/messages/text_messages.h"

using namespace quillet;

namespace {

// Each request encoder is paired with its decoder, and every field that comes back is compared
// with what went in.
TEST(EngineMessages, EachRequestArrivesAsSent) {
    const std::string file = "%PDF-1.7 whole file";
    // The file's bytes are read where they lie, in the message.
    const std::string message = encodeOpenWithInlineFile(7, 500, file.size()) + file;
    const OpenRequest inlined = decodeOpenRequest(message);
    EXPECT_EQ(inlined.id, 7u);
    EXPECT_EQ(inlined.pageLimit, 500);
    EXPECT_EQ(inlined.placement, FilePlacement::inlineBytes);
    EXPECT_EQ(inlined.inlineFile, file);
    // A size of 2^40 only survives if the whole 64-bit length is carried, not just its low 32
    // bits.
    const OpenRequest attached = decodeOpenRequest(encodeOpenWithAttachedFile(8, 1, uint64_t(1) << 40));
    EXPECT_EQ(attached.placement, FilePlacement::attachedMemory);
    EXPECT_EQ(attached.attachedSize, uint64_t(1) << 40);

    // A password holding a NUL byte must come back whole, all three bytes. The empty password and
    // the absent one (nullopt) must also stay apart.
    EXPECT_EQ(decodePasswordAnswer(encodePasswordAnswer(std::string("s\0e", 3))), std::string("s\0e", 3));
    EXPECT_EQ(decodePasswordAnswer(encodePasswordAnswer(std::string())), std::string())
        << "an empty password is one";
    EXPECT_EQ(decodePasswordAnswer(encodePasswordAnswer(std::nullopt)), std::nullopt);

    // A height of -1 must come back as -1, so the field is carried signed.
    const RenderRequest render = decodeRenderRequest(encodeRenderRequest({3, 2, 640, -1}));
    EXPECT_EQ(render.id, 3u);
    EXPECT_EQ(render.pageIndex, 2);
    EXPECT_EQ(render.width, 640);
    EXPECT_EQ(render.height, -1);
    const PageTextRequest text = decodePageTextRequest(encodePageTextRequest({4, 9}));
    EXPECT_EQ(text.id, 4u);
    EXPECT_EQ(text.pageIndex, 9);
    EXPECT_EQ(decodeCopyRequest(encodeCopyRequest(5)), 5u);
    EXPECT_EQ(decodeLeaveOutFormsRequest(encodeLeaveOutFormsRequest(6)), 6u);
    // UINT64_MAX as the id shows that no bit of the 64 is lost.
    EXPECT_EQ(decodeCloseRequest(encodeCloseRequest(UINT64_MAX)), UINT64_MAX);
}

TEST(EngineMessages, EachReplyArrivesAsSent) {
    OpenReply opened{OpenOutcome::opened, {}};
    opened.facts.pageCount = 3;
    // 200.5 and 100.25 are exact in binary floating point, so exact equality is a fair test here.
    opened.facts.pageSizes = {{612, 792}, {200.5, 100.25}};
    opened.facts.securityRevision = 4;
    // A permissions word with its high bits set must come back unchanged as an unsigned 32-bit
    // value.
    opened.facts.permissions = 0xFFFFF0C4u;
    const OpenReply back = decodeOpenReply(encodeOpenReply(opened));
    EXPECT_EQ(back.outcome, OpenOutcome::opened);
    EXPECT_EQ(back.facts.pageCount, 3);
    ASSERT_EQ(back.facts.pageSizes.size(), 2u);
    EXPECT_EQ(back.facts.pageSizes[1].width, 200.5);
    EXPECT_EQ(back.facts.pageSizes[1].height, 100.25);
    EXPECT_EQ(back.facts.securityRevision, 4);
    EXPECT_EQ(back.facts.permissions, 0xFFFFF0C4u);
    // Outcomes other than opened are sent with empty facts, so only the outcome itself is
    // compared.
    for (OpenOutcome outcome : {OpenOutcome::failed, OpenOutcome::needPassword})
        EXPECT_EQ(decodeOpenReply(encodeOpenReply({outcome, {}})).outcome, outcome);

    EXPECT_EQ(decodeCopyReply(encodeCopyReply(std::string("%PDF\0", 5))), std::string("%PDF\0", 5));
    EXPECT_EQ(decodeCopyReply(encodeCopyReply(std::nullopt)), std::nullopt);
    EXPECT_TRUE(decodeRenderReply(encodeRenderReply(true)));
    EXPECT_FALSE(decodeRenderReply(encodeRenderReply(false)));
    EXPECT_EQ(decodePageTextReply(encodePageTextReply(U"Hé\U0001D11E")), U"Hé\U0001D11E");
    EXPECT_EQ(decodePageTextReply(encodePageTextReply(U"")), U"") << "a page without text is not no page";
    EXPECT_EQ(decodePageTextReply(encodePageTextReply(std::nullopt)), std::nullopt);
    EXPECT_NO_THROW(decodeDoneReply(encodeDoneReply()));
    EXPECT_EQ(decodeFailureReply(encodeFailureReply("PDFium could not be loaded.")),
              "PDFium could not be loaded.");
    // Given a reply of another kind, decodeFailureReply returns nullopt instead of throwing,
    // unlike the other decoders. This lets a caller ask whether a reply is a failure.
    EXPECT_EQ(decodeFailureReply(encodeDoneReply()), std::nullopt);
    EXPECT_EQ(decodeAnnouncement(encodeAnnouncement(kEngineProtocolVersion)), kEngineProtocolVersion);
}

// Writes a kind byte and one length-prefixed byte field, without going through any encoder. This
// way a test can build replies that no encoder would produce.
std::string replyWithField(EngineReply kind, std::string_view bytes) {
    MessageWriter writer;
    writer.u8(static_cast<uint8_t>(kind)).bytes(bytes);
    return writer.message();
}

TEST(EngineMessages, RepliesTheApplicationCannotTrustAreRefused) {
    OpenReply sizesBeyondPages{OpenOutcome::opened, {}};
    sizesBeyondPages.facts.pageCount = 1;
    sizesBeyondPages.facts.pageSizes = {{1, 1}, {2, 2}};
    // This reply is well formed. Only its encoding with the last byte cut off is used, in the
    // "page sizes cut short" case.
    OpenReply sizesCutShort{OpenOutcome::opened, {}};
    sizesCutShort.facts.pageCount = 2;
    sizesCutShort.facts.pageSizes = {{1, 1}, {2, 2}};
    const std::string cut = encodeOpenReply(sizesCutShort);
    struct Case {
        const char* what;
        std::function<void()> decode;
    };
    // Each case names a way a reply can be malformed or of the wrong kind. Each decode must refuse
    // it rather than return something misread.
    const Case cases[] = {
        {"nothing at all", [] { decodeOpenReply(""); }},
        {"a kind no reply has", [] { decodeOpenReply(std::string(1, '\0')); }},
        {"a kind past the last", [] { decodeRenderReply("\xFF"); }},
        {"an answer to another request", [] { decodeOpenReply(encodeRenderReply(true)); }},
        {"text for a drawing", [] { decodeRenderReply(encodePageTextReply(U"x")); }},
        {"a copy for a close", [] { decodeDoneReply(encodeCopyReply("x")); }},
        {"done for a copy", [] { decodeCopyReply(encodeDoneReply()); }},
        {"an open's answer for text", [] { decodePageTextReply(encodeOpenReply({})); }},
        {"more page sizes than pages", [&] { decodeOpenReply(encodeOpenReply(sizesBeyondPages)); }},
        {"page sizes cut short", [&] { decodeOpenReply(std::string_view(cut).substr(0, cut.size() - 1)); }},
        {"part of a character", [] { decodePageTextReply(replyWithField(EngineReply::text, "abcde")); }},
        {"a copy longer than its message", [] { decodeCopyReply(encodeCopyReply("abc").substr(0, 7)); }},
        {"bytes after the fields", [] { decodeDoneReply(encodeDoneReply() + "x"); }},
        {"bytes after a drawing", [] { decodeRenderReply(encodeRenderReply(false) + "x"); }},
        {"a failure cut short", [] { decodeFailureReply(encodeFailureReply("reason").substr(0, 3)); }},
    };
    // The label follows the failure message, so a case that decodes without throwing can be
    // identified.
    for (const Case& c : cases) EXPECT_THROW(c.decode(), ProtocolError) << c.what;
}

// decodeAnnouncement does not judge the version: a later version decodes as it stands. It returns
// nullopt, never throwing, for a message that is not exactly one announcement.
TEST(EngineMessages, OnlyAWholeAnnouncementNamesAVersion) {
    const std::string announcement = encodeAnnouncement(kEngineProtocolVersion);
    EXPECT_EQ(decodeAnnouncement(encodeAnnouncement(kEngineProtocolVersion + 1)), kEngineProtocolVersion + 1);
    EXPECT_EQ(decodeAnnouncement(announcement.substr(0, announcement.size() - 1)), std::nullopt);
    EXPECT_EQ(decodeAnnouncement(announcement + "x"), std::nullopt);
    EXPECT_EQ(decodeAnnouncement(encodeDoneReply()), std::nullopt)
        << "an answer, as from a program that announces nothing";
    EXPECT_EQ(decodeAnnouncement(""), std::nullopt);
}

TEST(EngineMessages, RequestsTheEngineCannotTrustAreRefused) {
    MessageWriter nowhere;
    // An open request is built field by field: kind, id, page limit, then a placement byte of 7.
    // The decoder must refuse that byte as no known placement.
    nowhere.u8(static_cast<uint8_t>(EngineRequest::open)).u64(1).i32(500).u8(7);
    MessageWriter maybeGiven;
    // The presence byte 2 is neither "given" nor "not given". The decoder must refuse it instead
    // of treating it as either.
    maybeGiven.u8(static_cast<uint8_t>(EngineRequest::password)).u8(2).bytes("pw");
    struct Case {
        const char* what;
        std::function<void()> decode;
    };
    const Case cases[] = {
        {"a file placed nowhere known", [&] { decodeOpenRequest(nowhere.message()); }},
        {"a file shorter than its length",
         [] { decodeOpenRequest(encodeOpenWithInlineFile(1, 500, 10) + "abc"); }},
        {"a password neither given nor not", [&] { decodePasswordAnswer(maybeGiven.message()); }},
        {"a close for a password", [] { decodePasswordAnswer(encodeCloseRequest(1)); }},
        {"a drawing cut short", [] { decodeRenderRequest(encodeRenderRequest({}).substr(0, 12)); }},
        {"bytes after a close", [] { decodeCloseRequest(encodeCloseRequest(1) + "x"); }},
    };
    // As for replies, every case must throw ProtocolError, and the label marks the case that did
    // not.
    for (const Case& c : cases) EXPECT_THROW(c.decode(), ProtocolError) << c.what;
}

}  // namespace
