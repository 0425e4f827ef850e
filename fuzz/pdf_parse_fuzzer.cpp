// Parses arbitrary bytes as a PDF, lists its pages and form fields, judges
// each page's content and decodes every stream it can reach. Anything but a
// clean result or a message for the user (a crash, a sanitizer report, a
// hang, any other exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "errors/user_message_error.h"
#include "pdf/read/field_catalogue.h"
#include "pdf/read/format_limits.h"
#include "pdf/read/page_content_health.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/read/stream_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillet;
    try {
        auto document = parsePdf(std::string(reinterpret_cast<const char*>(data), size));
        try {
            (void)formatLimitBreach(*document);
            for (const PdfPage& page : pages(*document)) {
                (void)displaySize(page);
                (void)displayMatrix(page);
                (void)pageContentHealth(*document, page);
            }
            (void)collectFields(*document);
        } catch (const UserMessageError&) {
        }
        const std::vector<int64_t> numbers = document->entryOrder();
        for (int64_t number : numbers) {
            auto stream = asShared<PdfStream>(document->tryGetObject(number));
            if (!stream) continue;
            try {
                (void)decodeStream({*stream, [&](const PdfObjectPtr& v) { return document->resolve(v); },
                                    kDefaultDecodeLimit});
            } catch (const UserMessageError&) {
            }
        }
    } catch (const UserMessageError&) {
    }
    return 0;
}
