// The check after saving: the own reader reads the copy made here, a fake
// engine (or PDFium) supplies the page texts.
#include "session/signed_copy_check.h"

#include <gtest/gtest.h>

#include "fake_engine.h"
#include "future_outcome.h"
#include "session/open_with_engine.h"
#include "session/pdfium_engine.h"
#include "session_fixtures.h"

using namespace quillet;
using testing_support::failureOf;
using testing_support::FakeEngine;

namespace {

// Three pages and a form: a text field "name" (Ada Lovelace), a checkbox
// "agree" (ticked, on-state Yes), a checkbox "spam" (not ticked) and a
// multiline text field "notes".
std::string signedCopy() {
    // Three pages take objects 4 to 9, so the extra objects below are numbered 10 to 14: name 10,
    // agree 11, spam 12, the empty appearance stream 13 and notes 14.
    const std::string box = "/MediaBox [0 0 612 792]";
    // Both states of each checkbox point at object 13. That is why the Fields array below lists
    // 10, 11, 12 and 14 and skips 13, which is a form XObject and not a field.
    const std::string appearances = "/AP << /N << /Yes 13 0 R /Off 13 0 R >> >>";
    // /Ff 4096 on notes sets bit 13, the multiline flag. The doubled backslash leaves \n in the
    // PDF literal string, which the reader takes as a line feed.
    return testing_support::documentWithPages(
        {{box, ""}, {box, ""}, {box, ""}}, "/AcroForm << /Fields [10 0 R 11 0 R 12 0 R 14 0 R] >>",
        {"<< /FT /Tx /T (name) /V (Ada Lovelace) /Type /Annot /Subtype /Widget /Rect [0 0 10 10] /P 4 0 R >>",
         "<< /FT /Btn /T (agree) /V /Yes /AS /Yes /Type /Annot /Subtype /Widget /Rect [0 0 10 10] " +
             appearances + " >>",
         "<< /FT /Btn /T (spam) /V /Off /AS /Off /Type /Annot /Subtype /Widget /Rect [0 0 10 10] " +
             appearances + " >>",
         testing_support::streamBody("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", ""),
         "<< /FT /Tx /Ff 4096 /T (notes) /V (line one\\nline two) /Type /Annot /Subtype /Widget /Rect [0 0 "
         "10 10] >>"});
}

// Only kind, page and text are set. The page is counted from zero, while failure messages count
// from one.
PlacedItem item(ItemKind kind, int64_t page, std::string text = "") {
    PlacedItem placed;
    placed.kind = kind;
    placed.page = page;
    placed.text = std::move(text);
    return placed;
}

// Calls set once for each name and answer pair, in the order the pairs are written.
FieldAnswers answers(std::initializer_list<std::pair<std::string, std::string>> entries) {
    FieldAnswers result;
    for (const auto& [name, answer] : entries) result.set(name, answer);
    return result;
}

// The failure text is empty when the check passed. Only then does check hold the counts; otherwise
// it keeps its default values.
struct CheckRun {
    std::string failure;
    SaveCheck check;
};

// The bytes default to the three-page form. failureOf gives the failure as "Type: message", which
// is the form every expected string below takes.
CheckRun run(const std::shared_ptr<PdfEngine>& engine, const SignedCopyExpectations& expected,
             std::string bytes = signedCopy()) {
    auto checking = checkSignedCopy(engine, std::move(bytes), expected);
    CheckRun result{failureOf(checking), {}};
    // The result is read only when there is no failure, so a failed run never reads it.
    if (result.failure.empty()) result.check = checking.result();
    return result;
}

TEST(SignedCopyCheck, PassingCopyGivesPagesItemsAndFields) {
    auto engine = std::make_shared<FakeEngine>();
    engine->pageTexts = {{0, U"Hello World"}, {2, U"2026-03-05\r\n"}};
    // The members are, in order: the page count, the answers, whether fields were locked, and the
    // placed items.
    SignedCopyExpectations expected{3,
                                    answers({{"name", "Ada Lovelace"}, {"agree", "Yes"}}),
                                    false,
                                    {item(ItemKind::text, 0, "Hello  World"), item(ItemKind::signature, 1),
                                     item(ItemKind::date, 2, "2026-03-05"), item(ItemKind::check, 2)}};
    // "Hello  World" with two spaces matches "Hello World", and the date matches even with a
    // trailing CRLF.
    CheckRun result = run(engine, expected);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.check.pages, 3);
    EXPECT_EQ(result.check.items, 4);
    EXPECT_EQ(result.check.fields, 2);
    // Only pages that hold text or date items are read. Page 1 holds only the signature and is
    // never asked for, and page 2 appears once although it holds two items.
    EXPECT_EQ(engine->textPagesAsked, (std::vector<int>{0, 2}));
    // The copy PDFium opened gets document id 1, and it is closed once the check ends.
    EXPECT_EQ(engine->closed, std::vector<DocumentId>{1});
}

TEST(SignedCopyCheck, OnlyADrawnSignatureNeedsNoTextButTheCopyIsStillOpened) {
    auto engine = std::make_shared<FakeEngine>();
    // Besides the page count, the only expectation is a signature item, which carries no text.
    CheckRun result = run(engine, {3, {}, false, {item(ItemKind::signature, 0)}});
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.check.items, 1);
    EXPECT_EQ(result.check.fields, 0);
    // The copy is still handed to the engine once, even though no page text is asked for.
    EXPECT_EQ(engine->openedBytes.size(), 1u);
    EXPECT_TRUE(engine->textPagesAsked.empty());
    // Opened without measuring its pages, which the check does not use.
    EXPECT_EQ(engine->pageLimits, std::vector<int>{0});
}

// When locked is set, an answered field must be gone from the form. Otherwise each answer must
// equal the stored value, except that an unticked checkbox accepts "" or "Off" and typed CRLF
// matches a stored line feed.
TEST(SignedCopyCheck, AnswersMustArriveOrBeLockedAway) {
    struct Case {
        const char* name;
        FieldAnswers answers;
        bool locked;
        std::string failure;
    };
    const Case cases[] = {
        {"every answer stored", answers({{"name", "Ada Lovelace"}, {"agree", "Yes"}}), false, ""},
        {"value differs", answers({{"agree", "Yes"}, {"name", "Ada"}}), false,
         "DocumentError: The field \"name\" was not saved."},
        {"first failing answer in the order given", answers({{"ghost", "x"}, {"name", "Ada"}}), false,
         "DocumentError: The field \"ghost\" was not saved."},
        {"case matters", answers({{"name", "ada lovelace"}}), false,
         "DocumentError: The field \"name\" was not saved."},
        {"unticked checkbox answered with nothing", answers({{"spam", ""}}), false, ""},
        {"unticked checkbox answered Off", answers({{"spam", "Off"}}), false, ""},
        {"text answer typed with carriage returns", answers({{"notes", "line one\r\nline two"}}), false, ""},
        {"text answer Off is text", answers({{"name", "Off"}}), false,
         "DocumentError: The field \"name\" was not saved."},
        {"locked but still in the form, even with the right value", answers({{"name", "Ada Lovelace"}}), true,
         "DocumentError: A field was not locked."},
        {"locked and gone", answers({{"ghost", "x"}}), true, ""},
    };
    // A fresh engine for each case keeps the closed ids starting at 1, so every case expects
    // exactly {1}.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = std::make_shared<FakeEngine>();
        // No items are given, so only the page count and the answers decide the outcome.
        CheckRun result = run(engine, {3, c.answers, c.locked, {}});
        EXPECT_EQ(result.failure, c.failure);
        // PDFium opens the copy while the own reader reads it; whatever the
        // outcome, the document it opened is closed.
        EXPECT_EQ(engine->closed, std::vector<DocumentId>{1});
    }
}

// White space on either side is ignored, but the order of the characters, their case and non-space
// characters such as a zero-width space still count.
TEST(SignedCopyCheck, TypedTextIsFoundWhateverTheWhiteSpace) {
    struct Case {
        const char* name;
        std::u32string pageText;
        std::string typed;
        bool found;
    };
    const Case cases[] = {
        {"two spaces against one", U"Hello World", "Hello  World", true},
        {"spaces against none", U"HelloWorld", "Hello World", true},
        {"lines in order", U"Dear Ada,\r\nkind regards", "Dear Ada,\nkind regards", true},
        {"lines out of order", U"kind regards Dear Ada,", "Dear Ada,\nkind regards", false},
        {"no-break and ideographic spaces", U"Hello\u00A0World\u3000!", "Hello World !", true},
        {"typed with a tab", U"ab", "a\tb", true},
        {"inside longer text", U"Name: Ada Lovelace, 1815", "Lovelace", true},
        {"not white space: zero-width space", U"Hello\u200BWorld", "HelloWorld", false},
        {"accented letters match", U"Ren\u00E9e",
         "Ren\xC3\xA9"
         "e",
         true},
        {"case matters", U"hello world", "Hello World", false},
        // Beyond Latin both sides are composed and lose joiners and bidi marks.
        {"bidi marks around runs in typed order",
         U"\u200EName: \u202B\u0645\u062D\u0645\u062F\u202C\u200E 2026",
         "Name: \u0645\u062D\u0645\u062F 2026", true},
        {"runs in drawn order", U"2026 \u0645\u062D\u0645\u062F :Name", "Name: \u0645\u062D\u0645\u062F 2026",
         false},
        {"decomposed against composed Arabic", U"\u0627\u0653\u0628", "\u0622\u0628", true},
        {"a joiner inside Devanagari", U"\u0915\u094D\u200D\u0937", "\u0915\u094D\u0937", true},
        // Latin stays exact.
        {"decomposed against composed Latin", U"Rene\u0301e", "Ren\u00E9e", false},
        {"a bidi mark inside Latin", U"Hel\u200Elo", "Hello", false},
        {"missing", U"", "Hello", false},
    };
    // Each case puts its page text on page index 1, which the failure message names as page 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = std::make_shared<FakeEngine>();
        engine->pageTexts = {{1, c.pageText}};
        CheckRun result = run(engine, {3, {}, false, {item(ItemKind::text, 1, c.typed)}});
        // The message quotes the typed text as given, with its tabs, line breaks and doubled
        // spaces, not in its compared form.
        EXPECT_EQ(result.failure,
                  c.found ? "" : "DocumentError: The text \"" + c.typed + "\" could not be found on page 2.");
        EXPECT_EQ(engine->closed, std::vector<DocumentId>{1}) << "closed in every case";
    }
}

// Page index 0 holds the date and passes. Index 2 has empty text, so "5 Mar" fails and is reported
// as page 3.
TEST(SignedCopyCheck, MissingTextNamesItsPageCountedFromOne) {
    auto engine = std::make_shared<FakeEngine>();
    engine->pageTexts = {{0, U"2026-03-05"}, {2, U""}};
    // Both items are dates, which are looked up as text, just like text items.
    CheckRun result = run(
        engine, {3, {}, false, {item(ItemKind::date, 0, "2026-03-05"), item(ItemKind::date, 2, "5 Mar")}});
    EXPECT_EQ(result.failure, "DocumentError: The text \"5 Mar\" could not be found on page 3.");
}

// Each run fails on its own first step: opening, then the page count, then the own reader.
TEST(SignedCopyCheck, StopsAtTheFirstFailingStep) {
    auto cannotOpen = std::make_shared<FakeEngine>();
    // With opens false the engine refuses the copy, and the open failure is reported before
    // anything else is checked.
    cannotOpen->opens = false;
    EXPECT_EQ(run(cannotOpen, {3, {}, false, {}}).failure,
              "DocumentError: This PDF could not be opened. It may be damaged or need a password.");

    auto engine = std::make_shared<FakeEngine>();
    // The page count (2 against 3) is reported rather than the unsaved "ghost" answer, so the
    // count is compared before the answers.
    EXPECT_EQ(run(engine, {2, answers({{"ghost", "x"}}), false, {}}).failure,
              "DocumentError: The page count changed.");
    // A document with no pages fails in the own reader, and its error type and message pass
    // through unchanged.
    EXPECT_EQ(run(engine, {1, {}, false, {}}, testing_support::documentWithPages({})).failure,
              "UserMessageError: This PDF has no pages.")
        << "the own reader's message reaches the save flow unchanged";
    // One engine served both runs, giving ids 1 and 2, and each was closed. The cannot-open engine
    // is a separate object and is not counted here.
    EXPECT_EQ(engine->closed, (std::vector<DocumentId>{1, 2})) << "each copy PDFium opened is closed";
}

// Runs the real PDFium engine and is skipped when the library cannot be loaded.
TEST(SignedCopyCheck, FindsTextThatPdfiumExtracts) {
    SKIP_WITHOUT_PDFIUM();
    const std::string bytes = testing_support::documentWithPages(
        {{"/MediaBox [0 0 612 792]", ""},
         {"/MediaBox [0 0 612 792]",
          "BT /F1 12 Tf 100 700 Td (Signed by) Tj 0 -14 Td (Ada Lovelace) Tj ET"}});
    // The page draws "Signed by" and "Ada Lovelace" on two lines. The typed text breaks the line
    // elsewhere, and it still matches because white space is ignored.
    SignedCopyExpectations found{2, {}, false, {item(ItemKind::text, 1, "Signed by Ada\nLovelace")}};
    EXPECT_EQ(run(pdfiumEngine(), found, bytes).failure, "");
    // "Ada" is drawn only on page index 1, so asking for it on index 0, which is empty, fails and
    // is named as page 1.
    SignedCopyExpectations elsewhere{2, {}, false, {item(ItemKind::text, 0, "Ada")}};
    EXPECT_EQ(run(pdfiumEngine(), elsewhere, bytes).failure,
              "DocumentError: The text \"Ada\" could not be found on page 1.");
}

}  // namespace

TEST(SignedCopyCheck, AnswersAreComparedAsTheFieldStoresThem) {
    // A single-line text field and an editable combo box store line breaks as
    // spaces; a field that only the page's Annots lists is a field too.
    const std::string copy = testing_support::documentWithPages(
        {{"/MediaBox [0 0 612 792] /Annots [6 0 R 7 0 R 8 0 R]", ""}},
        "/AcroForm << /Fields [6 0 R 7 0 R] >>",
        {"<< /FT /Tx /T (line) /V (a b) /Subtype /Widget /Rect [0 0 10 10] >>",
         "<< /FT /Ch /Ff 393216 /T (city) /V (New York) /Opt [(New\\nYork)] /Subtype /Widget /Rect [0 0 10 "
         "10] >>",
         "<< /FT /Tx /T (orphan) /V (here) /Subtype /Widget /Rect [0 0 10 10] >>"});
    // The one page takes 4 and its content 5, so line is 6, city 7 and orphan 8. Orphan appears
    // only in the page's Annots. City's /Ff 393216 is 131072 + 262144, the combo and edit flags.
    struct Case {
        const char* name;
        FieldAnswers answers;
        bool locked;
        std::string failure;
    };
    const Case cases[] = {
        {"single-line text answered on two lines", answers({{"line", "a\r\nb"}}), false, ""},
        {"combo option with a line break", answers({{"city", "New\nYork"}}), false, ""},
        {"a field reached through its page", answers({{"orphan", "here"}}), false, ""},
        {"locked, yet its widget is still on the page", answers({{"orphan", "here"}}), true,
         "DocumentError: A field was not locked."},
    };
    // The page count is 1 and there are no items, so only the answers and the lock decide each
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(std::make_shared<FakeEngine>(), {1, c.answers, c.locked, {}}, copy).failure, c.failure);
    }
}

namespace {

// The copy with one more section appended, whose classic table lists
// `number` with `generation` at the appended object and whose trailer says
// `size`; made by hand, as no writer of ours would make it.
std::string withAppendedSection(int64_t number, int64_t generation, int64_t size) {
    std::string copy = signedCopy();
    // Skips the 10 characters of "startxref\n" and reads the offset of the last cross-reference
    // section. It becomes /Prev, so the new section chains to the earlier one.
    const size_t previous = std::stoul(copy.substr(copy.rfind("startxref\n") + 10));
    // The new object starts at the copy's current end, so the entry's offset is the copy's size
    // before appending.
    const size_t offset = copy.size();
    copy += std::to_string(number) + " " + std::to_string(generation) + " obj\n(x)\nendobj\n";
    const size_t xref = copy.size();
    // A classic entry is 20 bytes (10 digits, space, 5 digits, space, n, CR LF), plus room for the
    // terminating NUL.
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010zu %05lld n\r\n", offset, static_cast<long long>(generation));
    // The subsection header "number 1" lists a single entry, the appended object. The new trailer
    // keeps the catalog as its root.
    copy += "xref\n" + std::to_string(number) + " 1\n" + entry + "trailer\n<< /Size " + std::to_string(size) +
            " /Root 1 0 R /Prev " + std::to_string(previous) + " >>\nstartxref\n" + std::to_string(xref) +
            "\n%%EOF\n";
    return copy;
}

}  // namespace

// Our reader and PDFium read numbers that other readers refuse; a copy that
// passes the limits of the format is never reported as checked.
TEST(SignedCopyCheck, RefusesCrossReferenceDataBeyondTheFormatsLimits) {
    // The copies differ only in the appended section. Its object number, generation or trailer
    // Size decides whether the copy passes.
    const struct {
        const char* name;
        std::string copy;
        std::string failure;
    } cases[] = {
        {"the largest object number", withAppendedSection(kLargestObjectNumber, 0, kLargestObjectNumber + 1),
         ""},
        {"an object number past it", withAppendedSection(2147483648, 0, 2147483649),
         "DocumentError: Object number 2147483648 is beyond the largest one PDF allows."},
        {"a generation past 65535", withAppendedSection(20, 70000, 21),
         "DocumentError: Object 20 has a generation number beyond the largest one PDF allows."},
        {"a Size past the largest number", withAppendedSection(20, 0, 2147483648),
         "DocumentError: The cross-reference Size 2147483648 is beyond the largest one PDF allows."},
    };
    // The page count is 3 and there are no answers or items, so only the cross-reference limits
    // can fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(std::make_shared<FakeEngine>(), {3, {}, false, {}}, c.copy).failure, c.failure);
    }
}

// One page whose Contents are the given streams (objects 4 on) and whose
// resources hold `resources`; `extra` objects follow the streams.
std::string pageWithContents(const std::vector<std::string>& streams,
                             const std::vector<std::string>& extra = {}, const std::string& resources = "") {
    // Catalog 1, page tree 2, page 3. The content streams then take 4 onward, and the extra
    // objects take the numbers after them.
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R >>").object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    std::string contents;
    // Each stream is listed in the Contents array in the order given.
    for (size_t i = 0; i < streams.size(); ++i) contents += std::to_string(4 + i) + " 0 R ";
    b.object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents [" + contents +
                    "] /Resources << " + resources + " >> >>");
    int64_t number = 4;
    for (const std::string& body : streams) b.object(number++, body);
    for (const std::string& body : extra) b.object(number++, body);
    // The table is written with no trailer entries passed in, unlike documentWithPages, which
    // passes /Root.
    return b.withXrefTable();
}

// A text that PDFium does not give back is missing only where the page's
// content can be read; otherwise the user is told what is wrong with the page.
TEST(SignedCopyCheck, AnUnreadablePageIsNamedInsteadOfAMissingText) {
    using testing_support::streamBody;
    // An empty text block placed last on each page, so every page has content that can be read.
    const std::string ours = streamBody("", "BT ET");
    const std::string missing = "DocumentError: The text \"Hello\" could not be found on page 1.";
    const std::string damaged =
        "DocumentError: Page 1 of this PDF is damaged, and its content cannot be read.";
    const std::string tooComplex =
        "DocumentError: Page 1 of this PDF is too complex to read within the safe limits.";
    // 65 MiB of spaces, 68,157,440 bytes, compressed. Decoding it must go past the decode limit,
    // which the expected tooComplex failure shows.
    const std::string bomb = zlibCompress(std::string(size_t(65) << 20, ' '));
    // 250 arrays opened and closed, each inside the last, which the case expects to go past the
    // nesting limit.
    const std::string nested = std::string(250, '[') + std::string(250, ']') + " pop";
    const struct {
        const char* name;
        std::string copy;
        bool engineReadsThePage;
        std::string failure;
    } cases[] = {
        {"text really missing", pageWithContents({streamBody("", "0 0 m 10 10 l S"), ours}), true, missing},
        {"a filter that fails",
         pageWithContents({streamBody("/Filter /FlateDecode", "not deflate data"), ours}), true, damaged},
        {"an unknown filter", pageWithContents({streamBody("/Filter /NoSuchDecode", "x"), ours}), true,
         damaged},
        {"content past the decode limit", pageWithContents({streamBody("/Filter /FlateDecode", bomb), ours}),
         true, tooComplex},
        {"arrays nested past the limit", pageWithContents({streamBody("", nested), ours}), true, tooComplex},
        {"a form whose content fails",
         pageWithContents(
             {streamBody("", "/Fm Do"), ours},
             {streamBody("/Type /XObject /Subtype /Form /BBox [0 0 9 9] /Filter /NoSuchDecode", "x")},
             "/XObject << /Fm 6 0 R >>"),
         true, damaged},
        {"content read, but PDFium gives up on the page", pageWithContents({ours}), false, damaged},
        {"inline image data that looks like nesting",
         pageWithContents(
             {streamBody("", "BI /W 1 /H 1 /BPC 8 /CS /G ID " + std::string(300, '[') + " EI"), ours}),
         true, missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = std::make_shared<FakeEngine>();
        // With no page text set, the engine gives nothing back for the page. The own reader can
        // still read the content, and the outcome is damaged, not missing.
        if (c.engineReadsThePage) engine->pageTexts = {{0, U"Other text"}};
        EXPECT_EQ(run(engine, {1, {}, false, {item(ItemKind::text, 0, "Hello")}}, c.copy).failure, c.failure);
    }
}
