// Text that is hard to write: each case is either refused with a sentence
// the user can act on, before any copy exists, or written into a copy that
// qpdf finds sound and from which the text reads back.
#include <gtest/gtest.h>

#include <QString>
#include <fstream>
#include <string>

#include "pdf/write/shaped_line_text.h"
#include "script_fixtures.h"
#include "session/comparable_text.h"
#include "unicode/utf_conversion.h"

namespace quillet {
namespace {

using testing_support::quoted;
using testing_support::runCommand;

// The editor's refusal is this prefix followed by the characters unwritable() names, e.g. "U+D800
// U+DC00" for the unpaired surrogates case.
constexpr char kDialogRefusal[] = "These characters cannot be written into the PDF: ";

// A shaper whose one font serves the Arab script and is loaded from the given file, which the test
// makes missing or not a font.
std::shared_ptr<LineShaper> arabicFrom(const std::filesystem::path& file) {
    return shaperWith({{"Noto Naskh Arabic", file.string(), 0, {"Arab"}}});
}

// What the text item and the answer come to: the sentence that refuses them
// (the editor's check, else the save's), or the copy.
struct Outcome {
    std::string refusal;
    std::string copy;
};

// The editor's check comes first: a font failure gives its own message, other unwritable
// characters give the dialog sentence, and in both cases no save runs. Only text that passes is
// saved, both as the field's answer and as a free text draw, and a UserMessageError from the save
// becomes the refusal.
Outcome writeText(const std::u16string& text, const std::string& field, std::shared_ptr<LineShaper> shaper) {
    EmbeddedFont fonts(publicSansFileBytes(), shaper);
    // Because this check returns before runSave, a text refused here can never leave a copy
    // behind.
    if (const std::optional<Unwritable> refused = unwritable(fonts, text))
        return {refused->fontFailure ? refused->fontFailure->message() : kDialogRefusal + refused->characters,
                {}};
    SaveRequest request = combAndNotesRequest(field, utf16ToUtf8(text), shaper);
    request.records.push_back(TextDraw{0, 72, 500, utf16ToUtf8(text)});
    try {
        return {{}, runSave(request).bytes};
    } catch (const UserMessageError& error) {
        return {error.message(), {}};
    }
}

std::u32string comparable(const std::u16string& text) {
    return comparableText(QString::fromStdU16String(text).toStdU32String());
}

// Repeats the piece and cuts the result at length UTF-16 units; e.g. piece "ab" and length 5 give
// "ababa".
std::u16string repeatedTo(const std::u16string& piece, std::size_t length) {
    std::u16string text;
    while (text.size() < length) text += piece;
    return text.substr(0, length);
}

TEST(BadTextInput, EachIsRefusedWithASentenceOrWrittenSoundly) {
    const std::filesystem::path damaged =
        std::filesystem::path(QUILLET_BINARY_DIR) / "bad_input_damaged_font.ttf";
    // The file exists but holds no font, so the damaged cases differ from the missing ones, which
    // name a path that does not exist.
    std::ofstream(damaged) << "not a font";
    const auto missingArabic = arabicFrom("/nonexistent/NotoNaskhArabic-Regular.ttf");
    const auto damagedArabic = arabicFrom(damaged);
    struct Case {
        const char* name;
        std::u16string text;
        std::string field = "notes";
        std::shared_ptr<LineShaper> shaper = shippedFontsShaper();
        std::string refusal = {};  // empty: written
    };
    const std::vector<Case> cases = {
        {"unpaired surrogates", std::u16string(u"ab") + u'\xD800' + u"cd" + u'\xDC00', "notes",
         shippedFontsShaper(), std::string(kDialogRefusal) + "U+D800 U+DC00"},
        {"a lone combining mark", u"\u0301abc"},
        {"a right-to-left override never closed", utf8ToUtf16("\u202Eabc عربي")},
        {"a line of 10,000 characters", repeatedTo(utf8ToUtf16("Aя م१ক中 "), 10000)},
        {"six scripts in one line", utf8ToUtf16("Name Имя الاسم नाम নাম 名前")},
        {"more clusters than the comb has cells", u"123456", "code", shippedFontsShaper(),
         "\"code\" has 5 boxes; this answer needs 6."},
        {"the Arabic font missing, Arabic", utf8ToUtf16("علي"), "notes", missingArabic,
         "The Noto Naskh Arabic font that comes with Quillet is missing."},
        {"the Arabic font missing, Latin", u"Ali Baba", "notes", missingArabic},
        {"the Arabic font damaged, Arabic", utf8ToUtf16("علي"), "notes", damagedArabic,
         "The Noto Naskh Arabic font that comes with Quillet is damaged."},
        {"the Arabic font damaged, Latin", u"Ali Baba", "notes", damagedArabic},
    };
    testing_support::TemporaryFolder folder("bad-text-input");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = writeText(c.text, c.field, c.shaper);
        // Written cases expect an empty refusal as well, so an unexpected refusal fails here and
        // shows its sentence.
        EXPECT_EQ(outcome.refusal, c.refusal);
        if (!c.refusal.empty()) {
            EXPECT_TRUE(outcome.copy.empty()) << "no copy of a refused text";
            continue;
        }
        testing_support::writeFile(folder / "copy.pdf", outcome.copy);
        EXPECT_TRUE(testing_support::passesQpdfCheck(folder / "copy.pdf"));
        const std::string read = runCommand("pdftotext " + quoted(folder / "copy.pdf") + " -", false).output;
        // Only the first 40 UTF-16 units are sought, and both sides pass through comparableText,
        // so the 10,000-character line passes if its start reads back.
        const std::u32string wanted = comparable(c.text.substr(0, 40));
        EXPECT_NE(comparableText(QString::fromStdString(read).toStdU32String()).find(wanted),
                  std::u32string::npos)
            << read.substr(0, 400);
    }
    // A session whose Arabic font cannot be read writes Latin exactly as
    // one without fallback fonts.
    EXPECT_EQ(writeText(u"Ali Baba", "notes", damagedArabic).copy,
              writeText(u"Ali Baba", "notes", nullptr).copy);
}

}  // namespace
}  // namespace quillet
