/*
 * Classifies a page as readable, damaged or too complex by decoding everything that draws it.
 * ContentWalk decodes the page's content streams, whether one stream or an array of them, then
 * walks the Resources' XObject dictionaries depth-first into every form XObject. Each decoded
 * stream goes to ContentNesting, which tracks array and dictionary depth in one pass. Failures
 * arrive as exceptions, which pageContentHealth maps to a result. The visited_ set lives for one
 * walk, so each form reached by reference is decoded once per page.
 */
#include "pdf/read/page_content_health.h"

#include <unordered_set>
#include <vector>

#include "pdf/read/pdf_errors.h"
#include "pdf/read/pdf_scanner.h"
#include "pdf/read/stream_decoder.h"

namespace quillet {

namespace {

// Forms inside forms are followed this deep.
constexpr int kMaxFormDepth = 32;

// Whether arrays and dictionaries in content nest deeper than a limit,
// skipping strings, comments and inline image data, which may hold any bytes.
class ContentNesting {
public:
    explicit ContentNesting(std::string_view content) : content_(content) {}

    bool passes(int limit) {
        int depth = 0;
        while (at_ < content_.size()) {
            const char byte = content_[at_++];
            // The second '<' of "<<" is consumed, so it is not read again as the start of a hex
            // string.
            if (byte == '[' || (byte == '<' && next() == '<')) {
                if (byte == '<') ++at_;
                if (++depth > limit) return true;
            } else if ((byte == ']' || (byte == '>' && next() == '>')) && depth > 0) {
                if (byte == '>') ++at_;
                --depth;
            } else if (byte == '(') {
                skipLiteralString();
            } else if (byte == '<') {
                skipPast('>');
            } else if (byte == '%') {
                skipComment();
            } else if (byte == 'I' && next() == 'D' && startsToken() && endsToken(at_ + 1)) {
                skipInlineImageData();
            }
        }
        return false;
    }

private:
    char next() const { return at_ < content_.size() ? content_[at_] : '\0'; }
    bool startsToken() const {
        // at_ < 2 means 'I' was the first byte of the content.
        return at_ < 2 || !isPdfRegular(static_cast<unsigned char>(content_[at_ - 2]));
    }
    bool endsToken(size_t after) const {
        return after >= content_.size() || !isPdfRegular(static_cast<unsigned char>(content_[after]));
    }
    void skipPast(char end) {
        const size_t found = content_.find(end, at_);
        at_ = found == std::string_view::npos ? content_.size() : found + 1;
    }
    void skipComment() {
        while (at_ < content_.size() && content_[at_] != '\n' && content_[at_] != '\r') ++at_;
    }
    void skipLiteralString() {
        for (int open = 1; at_ < content_.size() && open > 0; ++at_) {
            const char byte = content_[at_];
            // A backslash skips the next byte, so "\)" does not close the string. Parentheses
            // nest: "(a(b)c)" counts open 1, 2, 1, 0.
            if (byte == '\\') ++at_;
            open += byte == '(' ? 1 : byte == ')' ? -1 : 0;
        }
    }
    // From "ID" to the "EI" that stands alone after white space.
    void skipInlineImageData() {
        // Starts just past 'D'. EI counts only with white space before it and a non-regular byte,
        // or the end, after it.
        for (at_ += 1; at_ + 1 < content_.size(); ++at_) {
            if (content_[at_] == 'E' && content_[at_ + 1] == 'I' &&
                isPdfWhiteSpace(static_cast<unsigned char>(content_[at_ - 1])) && endsToken(at_ + 2)) {
                at_ += 2;
                return;
            }
        }
        // With no closing EI, the rest of the content is treated as image data.
        at_ = content_.size();
    }

    std::string_view content_;
    size_t at_ = 0;
};

class ContentWalk {
public:
    explicit ContentWalk(PdfDocument& document) : document_(document) {}

    void page(const PdfPage& page) {
        PdfObjectPtr contents = document_.resolve(page.dict->get("Contents"));
        if (auto* array = as<PdfArray>(contents)) {
            for (const auto& item : array->items) stream(document_.resolve(item));
        } else {
            stream(contents);
        }
        // Resources are walked after the content streams, starting at form depth 0.
        resources(page.resources, 0);
    }

private:
    void stream(const PdfObjectPtr& value) {
        auto* content = as<PdfStream>(value);
        if (!content) return;
        const std::string data =
            decodeStream({*content, [this](const PdfObjectPtr& v) { return document_.resolve(v); }});
        if (ContentNesting(data).passes(kMaxNestingDepth)) throw PdfNestingTooDeepError();
    }

    void resources(const PdfObjectPtr& value, int depth) {
        auto* dict = as<PdfDict>(document_.resolve(value));
        auto* xobjects = dict ? as<PdfDict>(document_.resolve(dict->get("XObject"))) : nullptr;
        if (!xobjects) return;
        for (const auto& [name, item] : xobjects->entries()) {
            auto* ref = as<PdfRef>(item);
            // Forms written directly, not by reference, are not tracked. A referenced form met
            // again, through sharing or a cycle, is skipped.
            if (ref && !visited_.insert(ref->number).second) continue;
            PdfObjectPtr value = document_.resolve(item);
            auto* form = as<PdfStream>(value);
            auto* subtype = form ? as<PdfName>(document_.resolve(form->dict->get("Subtype"))) : nullptr;
            // Image XObjects and anything that is not a Form stream are skipped without decoding.
            if (!subtype || subtype->text != "Form") continue;
            // Depth counts nested form levels; a form reached at depth 32 or more throws.
            if (depth >= kMaxFormDepth) throw PdfNestingTooDeepError();
            stream(value);
            resources(form->dict->get("Resources"), depth + 1);
        }
    }

    PdfDocument& document_;
    std::unordered_set<int64_t> visited_;
};

}  // namespace

PageContentHealth pageContentHealth(PdfDocument& document, const PdfPage& page) {
    try {
        ContentWalk(document).page(page);
        return PageContentHealth::readable;
    } catch (const PdfBeyondDecodeLimitError&) {
        return PageContentHealth::tooComplex;
    } catch (const PdfNestingTooDeepError&) {
        return PageContentHealth::tooComplex;
    } catch (const UserMessageError&) {
        return PageContentHealth::damaged;
    }
}

}  // namespace quillet
