#include "session/signed_copy_check.h"

#include <QString>
#include <algorithm>
#include <map>

#include "errors/user_message_error.h"
#include "pdf/read/document_signatures.h"
#include "pdf/read/field_catalogue.h"
#include "pdf/read/format_limits.h"
#include "pdf/read/page_content_health.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/write/stored_answer.h"
#include "session/comparable_text.h"
#include "session/document_error.h"
#include "session/open_with_engine.h"
#include "session/run_in_pool.h"
#include "session/unicode_white_space.h"

namespace quillet {

namespace {

// The signed copy as the own reader sees it.
struct OwnReading {
    int pageCount = 0;
    std::map<std::string, FormField, std::less<>> fields;
    SignatureFacts signatures;
};

OwnReading readWithOwnReader(const FileBytes& bytes) {
    auto document = parsePdf(bytes);
    // Our reader and PDFium read numbers that other readers refuse: a copy
    // only they can open is not a copy that passes.
    if (auto breach = formatLimitBreach(*document)) throw DocumentError(ErrorKind::beyondLimits, *breach);
    OwnReading reading;
    reading.pageCount = static_cast<int>(pages(*document).size());
    // The catalogue joins the objects of one name and reaches the widgets on
    // the pages that the form's Fields leave out: a locked copy has neither.
    std::vector<FormField> fields = collectFields(*document);
    reading.signatures = readSignatures(*document, fields);
    for (FormField& field : fields) reading.fields[field.fullName] = std::move(field);
    // The verdict does not wait for the document's objects to be given back.
    releaseInBackground(std::move(document));
    return reading;
}

void checkAnswers(const OwnReading& reading, const SignedCopyExpectations& expected) {
    for (const auto& [name, answer] : expected.answers.entries()) {
        auto saved = reading.fields.find(name);
        if (expected.answersLocked) {
            if (saved != reading.fields.end())
                throw DocumentError(ErrorKind::internal, "A field was not locked.");
            continue;
        }
        if (saved == reading.fields.end() || saved->second.value != storedAnswer(saved->second, answer))
            throw DocumentError(ErrorKind::internal, "The field \"" + name + "\" was not saved.");
    }
}

bool sameSignature(const DocumentSignature& a, const DocumentSignature& b) {
    const bool sameObject = a.valueRef && b.valueRef ? a.valueRef->number == b.valueRef->number &&
                                                           a.valueRef->generation == b.valueRef->generation
                                                     : !a.valueRef && !b.valueRef;
    return sameObject && a.byteRange == b.byteRange && a.contents == b.contents && a.subFilter == b.subFilter;
}

// Every signature of the opened file is still in the copy: the same
// dictionary object with the same byte range and contents.
void checkSignaturesKept(const OwnReading& reading, const std::vector<DocumentSignature>& signatures) {
    const auto& found = reading.signatures.signatures;
    for (const DocumentSignature& signature : signatures) {
        const bool kept = std::any_of(found.begin(), found.end(), [&](const DocumentSignature& each) {
            return each.fieldName == signature.fieldName && sameSignature(each, signature);
        });
        if (!kept)
            throw DocumentError(ErrorKind::internal,
                                "The signature \"" + signature.fieldName + "\" was not kept.");
    }
}

std::u32string codePoints(const std::string& utf8) {
    return QString::fromStdString(utf8).toStdU32String();
}

// The texts of the pages that carry typed items, asked for in the items'
// order; each arrives when the engine has taken it, or as nothing when the
// engine could not read the page.
using AskedTexts = std::map<int64_t, QFuture<std::optional<std::u32string>>>;

std::vector<int64_t> typedPages(const std::vector<PlacedItem>& items) {
    std::vector<int64_t> pages;
    for (const PlacedItem& item : items)
        if (isTyped(item.kind) && std::find(pages.begin(), pages.end(), item.page) == pages.end())
            pages.push_back(item.page);
    return pages;
}

AskedTexts askForPages(const EngineDocument& document, const std::vector<int64_t>& pages) {
    AskedTexts asked;
    for (int64_t page : pages)
        asked.emplace(page, document.engine().pageText(document.id(), static_cast<int>(page)));
    return asked;
}

PageContentHealth ownReadingOfPage(const FileBytes& bytes, int64_t pageIndex) {
    try {
        auto document = parsePdf(bytes);
        const std::vector<PdfPage>& list = pages(*document);
        if (pageIndex < 0 || pageIndex >= static_cast<int64_t>(list.size()))
            return PageContentHealth::readable;
        return pageContentHealth(*document, list[static_cast<size_t>(pageIndex)]);
    } catch (const UserMessageError&) {
        return PageContentHealth::damaged;
    }
}

// Why a typed text is not on its page. Where the page's content cannot be
// read, the text's absence says nothing: the user is told what is wrong with
// the page instead.
std::string pageOfThisPdf(int64_t pageIndex) {
    return "Page " + std::to_string(pageIndex + 1) + " of this PDF";
}

DocumentError pageTooComplexError(int64_t pageIndex) {
    return DocumentError(ErrorKind::beyondLimits,
                         pageOfThisPdf(pageIndex) + " is too complex to read within the safe limits.");
}

DocumentError pageDamagedError(int64_t pageIndex) {
    return DocumentError(ErrorKind::damaged,
                         pageOfThisPdf(pageIndex) + " is damaged, and its content cannot be read.");
}

DocumentError missingTextError(const FileBytes& bytes, const PlacedItem& item, bool engineReadThePage) {
    switch (ownReadingOfPage(bytes, item.page)) {
        case PageContentHealth::tooComplex:
            return pageTooComplexError(item.page);
        case PageContentHealth::damaged:
            return pageDamagedError(item.page);
        case PageContentHealth::readable:
            break;
    }
    if (!engineReadThePage) return pageDamagedError(item.page);
    return DocumentError(ErrorKind::internal, "The text \"" + item.text + "\" could not be found on page " +
                                                  std::to_string(item.page + 1) + ".");
}

void findTypedTexts(AskedTexts& asked, const std::vector<PlacedItem>& items, const FileBytes& bytes) {
    struct PageText {
        std::u32string stripped;
        std::u32string comparable;
        bool read = false;
    };
    std::map<int64_t, PageText> strippedPages;
    for (const PlacedItem& item : items) {
        if (!isTyped(item.kind)) continue;
        auto page = strippedPages.find(item.page);
        if (page == strippedPages.end()) {
            std::optional<std::u32string> text;
            try {
                text = asked.at(item.page).result();
            } catch (const DocumentError&) {
                // The engine went past its limits taking the page's text.
                throw pageTooComplexError(item.page);
            }
            const std::u32string read = text.value_or(U"");
            page = strippedPages
                       .emplace(item.page,
                                PageText{withoutWhiteSpace(read), comparableText(read), text.has_value()})
                       .first;
        }
        const std::u32string typed = codePoints(item.text);
        const bool found = comparedExactly(typed)
                               ? page->second.stripped.find(withoutWhiteSpace(typed)) != std::u32string::npos
                               : page->second.comparable.find(comparableText(typed)) != std::u32string::npos;
        if (!found) throw missingTextError(bytes, item, page->second.read);
    }
}

// Runs in a background worker and waits there for the engine's answers. The
// engine opens the copy and takes the texts while the own reader reads it;
// the own reader's verdict still comes first.
SaveCheck check(const std::shared_ptr<PdfEngine>& engine, const FileBytes& bytes,
                const SignedCopyExpectations& expected) {
    // The check needs PDFium to open the copy and to give its pages' text,
    // not the pages' sizes.
    auto opening =
        openWithEngine(engine, bytes, kSignedCopySizeLimit, std::nullopt, {}, PageSizeUse::notNeeded);
    // Queued on the engine's worker as soon as it has opened the copy; the
    // continuation only asks, it never waits there.
    auto textsAsked =
        opening.then([pages = typedPages(expected.items)](std::shared_ptr<EngineDocument> document) {
            return askForPages(*document, pages);
        });
    OwnReading reading;
    try {
        reading = readWithOwnReader(bytes);
        if (reading.pageCount != expected.pageCount)
            throw DocumentError(ErrorKind::internal, "The page count changed.");
        checkAnswers(reading, expected);
        checkSignaturesKept(reading, expected.signatures);
        // Like the document they belong to.
        releaseInBackground(std::move(reading.fields));
    } catch (...) {
        try {
            // After the texts were asked for, so that the close comes last.
            textsAsked.waitForFinished();
            opening.result()->close();
        } catch (...) {
            // Nothing was opened.
        }
        throw;
    }

    std::shared_ptr<EngineDocument> document = opening.result();
    struct CloseOnExit {
        EngineDocument& document;
        ~CloseOnExit() { document.close(); }
    } closeOnExit{*document};
    AskedTexts texts = textsAsked.result();
    findTypedTexts(texts, expected.items, bytes);

    return SaveCheck{reading.pageCount, static_cast<int>(expected.items.size()),
                     static_cast<int>(expected.answers.size())};
}

}  // namespace

QFuture<SaveCheck> checkSignedCopy(std::shared_ptr<PdfEngine> engine, FileBytes bytes,
                                   SignedCopyExpectations expected) {
    auto shape = std::make_shared<const SignedCopyExpectations>(std::move(expected));
    return runInBackground([engine = std::move(engine), bytes = std::move(bytes), shape] {
        return check(engine, bytes, *shape);
    });
}

}  // namespace quillet
