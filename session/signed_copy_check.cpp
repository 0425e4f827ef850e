#include "session/signed_copy_check.h"

#include <QString>
#include <map>

#include "pdf/read/field_catalogue.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/write/stored_answer.h"
#include "session/document_error.h"
#include "session/open_with_engine.h"
#include "session/page_text.h"
#include "session/run_in_pool.h"
#include "session/unicode_white_space.h"

namespace quillet {

namespace {

// The signed copy as the own reader sees it.
struct OwnReading {
    int pageCount = 0;
    std::map<std::string, FormField, std::less<>> fields;
};

OwnReading readWithOwnReader(const FileBytes& bytes) {
    auto document = parsePdf(bytes);
    OwnReading reading;
    reading.pageCount = static_cast<int>(pages(*document).size());
    // The catalogue joins the objects of one name and reaches the widgets on
    // the pages that the form's Fields leave out: a locked copy has neither.
    for (FormField& field : collectFields(*document)) reading.fields[field.fullName] = std::move(field);
    return reading;
}

void checkAnswers(const OwnReading& reading, const SignedCopyExpectations& expected) {
    for (const auto& [name, answer] : expected.answers.entries()) {
        auto saved = reading.fields.find(name);
        if (expected.answersLocked) {
            if (saved != reading.fields.end()) throw DocumentError("A field was not locked.");
            continue;
        }
        if (saved == reading.fields.end() || saved->second.value != storedAnswer(saved->second, answer))
            throw DocumentError("The field \"" + name + "\" was not saved.");
    }
}

bool isTyped(ItemKind kind) {
    return kind == ItemKind::text || kind == ItemKind::date;
}

std::u32string codePoints(const std::string& utf8) {
    return QString::fromStdString(utf8).toStdU32String();
}

void findTypedTexts(const EngineDocument& document, const std::vector<PlacedItem>& items) {
    std::map<int64_t, std::u32string> strippedPages;
    for (const PlacedItem& item : items) {
        if (!isTyped(item.kind)) continue;
        auto page = strippedPages.find(item.page);
        if (page == strippedPages.end()) {
            std::u32string text = extractPageText(document, static_cast<int>(item.page)).result();
            page = strippedPages.emplace(item.page, withoutWhiteSpace(text)).first;
        }
        if (page->second.find(withoutWhiteSpace(codePoints(item.text))) == std::u32string::npos)
            throw DocumentError("The text \"" + item.text + "\" could not be found on page " +
                                std::to_string(item.page + 1) + ".");
    }
}

// Runs in a background worker and waits there for the engine's answers. The
// engine opens the copy while the own reader reads it; the own reader's
// verdict still comes first.
SaveCheck check(const std::shared_ptr<PdfEngine>& engine, const FileBytes& bytes,
                const SignedCopyExpectations& expected) {
    auto opening = openWithEngine(engine, bytes, kSignedCopySizeLimit, std::nullopt);
    OwnReading reading;
    try {
        reading = readWithOwnReader(bytes);
        if (reading.pageCount != expected.pageCount) throw DocumentError("The page count changed.");
        checkAnswers(reading, expected);
    } catch (...) {
        try {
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
    findTypedTexts(*document, expected.items);

    return SaveCheck{reading.pageCount, static_cast<int>(expected.items.size()),
                     static_cast<int>(expected.answers.size())};
}

}  // namespace

QFuture<SaveCheck> checkSignedCopy(std::shared_ptr<PdfEngine> engine, FileBytes bytes,
                                   SignedCopyExpectations expected) {
    auto shape = std::make_shared<const SignedCopyExpectations>(std::move(expected));
    return runInBackground(
        [engine = std::move(engine), bytes = std::move(bytes), shape] { return check(engine, bytes, *shape); });
}

}  // namespace quillet
