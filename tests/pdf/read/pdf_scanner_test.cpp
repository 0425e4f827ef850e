/*
 * Tests PdfScanner, which reads one PDF value per parseValue call from text and throws
 * UserMessageError with a fixed message on malformed input. The cases cover references against
 * plain numbers, number tokens, name escapes, literal and hex strings, and dictionary rules for
 * null and repeated keys. They also cover nesting depth, a container scratch shared across
 * scanners, and the error texts. The helpers return a message, string bytes or name text, with
 * sentinel texts when nothing is thrown or the value has another type.
 */
#include "pdf/read/pdf_scanner.h"

#include <gtest/gtest.h>

#include "errors/user_message_error.h"

using namespace quillet;

namespace {

std::string messageOf(const std::string& input) {
    try {
        PdfScanner scanner(input);
        scanner.parseValue();
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(no error)";
}

std::string stringBytes(const std::string& input) {
    PdfScanner scanner(input);
    auto value = asShared<PdfString>(scanner.parseValue());
    return value ? value->bytes : "(not a string)";
}

std::string nameText(const std::string& input) {
    PdfScanner scanner(input);
    auto value = asShared<PdfName>(scanner.parseValue());
    return value ? value->text : "(not a name)";
}

}  // namespace

TEST(PdfScanner, ReferencesNeedTwoNonNegativeIntegersAndR) {
    PdfScanner ref("12 0 R");
    auto value = asShared<PdfRef>(ref.parseValue());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->number, 12);
    EXPECT_EQ(value->generation, 0);

    // An object header is read as two separate numbers, with obj left for the caller.
    PdfScanner header("12 0 obj");
    EXPECT_EQ(asShared<PdfNumber>(header.parseValue())->integer, 12);
    EXPECT_EQ(asShared<PdfNumber>(header.parseValue())->integer, 0);
    EXPECT_EQ(header.peekToken(), "obj");

    // -1 cannot start a reference, so it and 0 come back as numbers and the lone R then throws.
    PdfScanner negative("-1 0 R");
    EXPECT_EQ(asShared<PdfNumber>(negative.parseValue())->integer, -1);
    EXPECT_EQ(asShared<PdfNumber>(negative.parseValue())->integer, 0);
    EXPECT_THROW(negative.parseValue(), UserMessageError);

    // A real generation likewise makes no reference.
    PdfScanner realGeneration("12 0.0 R");
    EXPECT_EQ(asShared<PdfNumber>(realGeneration.parseValue())->integer, 12);
    auto real = asShared<PdfNumber>(realGeneration.parseValue());
    ASSERT_TRUE(real);
    EXPECT_FALSE(real->isInteger);
    EXPECT_THROW(realGeneration.parseValue(), UserMessageError);
}

TEST(PdfScanner, NumbersKeepTheirTokenAndKind) {
    struct Case {
        const char* input;
        bool isInteger;
        double value;
    };
    // The token is kept verbatim. Twenty nines exceed int64 and become a real near 1e20, while
    // -9223372036854775808 still fits as an integer.
    for (const Case& c : {Case{"42", true, 42}, Case{"-17", true, -17}, Case{"+5", true, 5},
                          Case{".5", false, 0.5}, Case{"-.5", false, -0.5}, Case{"3.25", false, 3.25},
                          Case{"4.", false, 4}, Case{"99999999999999999999", false, 1e20},
                          Case{"-9223372036854775808", true, -9223372036854775808.0}}) {
        PdfScanner scanner(c.input);
        auto number = asShared<PdfNumber>(scanner.parseValue());
        ASSERT_TRUE(number) << c.input;
        EXPECT_EQ(number->isInteger, c.isInteger) << c.input;
        EXPECT_DOUBLE_EQ(number->value(), c.value) << c.input;
        EXPECT_EQ(number->token, c.input);
    }
}

TEST(PdfScanner, NamesDecodeOnlyCompleteHexEscapes) {
    EXPECT_EQ(nameText("/A#20B"), "A B");
    // /A#2 has one hex digit and /A#zz1 none, so both keep the text as written. A delimiter such
    // as [ or / ends the name, leaving "" and "Type".
    EXPECT_EQ(nameText("/A#2"), "A#2");
    EXPECT_EQ(nameText("/A#zz1"), "A#zz1");
    EXPECT_EQ(nameText("/[1]"), "");
    EXPECT_EQ(nameText("/Type/Page"), "Type");
}

TEST(PdfScanner, LiteralStrings) {
    EXPECT_EQ(stringBytes("(a(b)c)"), "a(b)c");
    // Octal escapes take up to three digits: \777 is 511 and keeps its low byte 0xFF, and \0053 is
    // byte 5 followed by 3. A backslash before a line end drops both, a bare CR LF is kept, and an
    // unknown escape such as \q gives q.
    EXPECT_EQ(stringBytes("(\\101)"), "A");
    EXPECT_EQ(stringBytes("(\\777)"), "\xFF");
    EXPECT_EQ(stringBytes("(\\0053)"),
              "\x05"
              "3");
    EXPECT_EQ(stringBytes("(one\\\ntwo)"), "onetwo");
    EXPECT_EQ(stringBytes("(one\\\r\ntwo)"), "onetwo");
    EXPECT_EQ(stringBytes("(a\r\nb)"), "a\r\nb");
    EXPECT_EQ(stringBytes("(\\n\\r\\t\\b\\f\\(\\)\\\\\\q)"), "\n\r\t\b\f()\\q");
}

TEST(PdfScanner, HexStrings) {
    // Whitespace is skipped and an odd final digit is padded with 0, so "4" becomes 0x40.
    EXPECT_EQ(stringBytes("<41 42 4>"), "AB\x40");
    EXPECT_EQ(stringBytes("<>"), "");
    EXPECT_EQ(stringBytes("<6a6B>"), "jk");
}

TEST(PdfScanner, DictionariesDropNullsAndKeepFirstPlaceOfRepeatedKeys) {
    // /A null leaves no entry, and /B keeps its first position with its last value, 2.
    PdfScanner scanner("<< /A null /B 1 /C 3 /B 2 >>");
    auto dict = asShared<PdfDict>(scanner.parseValue());
    ASSERT_TRUE(dict);
    ASSERT_EQ(dict->size(), 2u);
    EXPECT_EQ(dict->entries()[0].first, "B");
    EXPECT_EQ(as<PdfNumber>(dict->get("B"))->integer, 2);
    EXPECT_FALSE(dict->has("A"));

    // Arrays keep null items.
    PdfScanner array("[null 1]");
    EXPECT_EQ(asShared<PdfArray>(array.parseValue())->items.size(), 2u);

    // A later null takes nothing away and moves nothing.
    PdfScanner lateNull("<< /B 1 /B null >>");
    EXPECT_EQ(as<PdfNumber>(asShared<PdfDict>(lateNull.parseValue())->get("B"))->integer, 1);
    PdfScanner nullBetween("<< /A 1 /B 2 /A null /A 3 >>");
    auto kept = asShared<PdfDict>(nullBetween.parseValue());
    EXPECT_EQ(kept->entries()[0].first, "A");
    EXPECT_EQ(as<PdfNumber>(kept->get("A"))->integer, 3);

    // Many nulls in one large dictionary are read at once (each used to rebuild its index).
    std::string many = "<<";
    // Each of 20000 keys is set and then given null; the nulls leave every key in place.
    for (int i = 0; i < 20000; ++i) many += " /K" + std::to_string(i) + " 1 /K" + std::to_string(i) + " null";
    many += " >>";
    PdfScanner manyNulls(many);
    EXPECT_EQ(asShared<PdfDict>(manyNulls.parseValue())->size(), 20000u);
}

namespace {

// A compact text of a value's shape, for comparing nested containers.
std::string shape(const PdfObjectPtr& value) {
    // Prints integers, names, arrays and dictionaries in the same spelling as the test inputs, so
    // a correct parse reproduces the input text; any other kind gives "?".
    if (auto* number = as<PdfNumber>(value)) return std::to_string(number->integer);
    if (auto* name = as<PdfName>(value)) return "/" + name->text;
    if (auto* array = as<PdfArray>(value)) {
        std::string text = "[";
        for (const auto& item : array->items) text += (text.size() > 1 ? " " : "") + shape(item);
        return text + "]";
    }
    if (auto* dict = as<PdfDict>(value)) {
        std::string text = "<<";
        for (const auto& [key, item] : dict->entries()) text += " /" + key + " " + shape(item);
        return text + " >>";
    }
    return "?";
}

}  // namespace

// Containers are read through lists shared by depth (and, in a document, by
// every scanner): siblings, nesting and an earlier failure must not mix items.
TEST(PdfScanner, NestedContainersKeepTheirOwnItems) {
    ContainerScratch shared;
    // The failed parse leaves open containers behind in shared. Each later scanner reuses the same
    // scratch and must still produce only its own items.
    PdfScanner broken("[1 [2 << /A [3", 0, &shared);
    EXPECT_THROW(broken.parseValue(), UserMessageError);
    for (const char* text : {"[[1 2] [3 [4 5] 6] << /A [7] /B << /C [8 9] >> >> 10]",
                             "<< /A << /B [1 << /C 2 >>] >> /D [[] [3]] /E 4 >>", "[]", "<< >>",
                             "[<< /A 1 >> << /B 2 >> [[[4]]]]"}) {
        PdfScanner scanner(text, 0, &shared);
        EXPECT_EQ(shape(scanner.parseValue()), text) << text;
    }
    // Two values read by one scanner must not share items.
    PdfScanner twoValues("[1 2] [3]", 0, &shared);
    EXPECT_EQ(shape(twoValues.parseValue()), "[1 2]");
    EXPECT_EQ(shape(twoValues.parseValue()), "[3]");
}

TEST(PdfScanner, LargeDictionariesStayOrderedAndSearchable) {
    std::string text = "<<";
    for (int i = 0; i < 100; ++i) text += " /K" + std::to_string(i) + " " + std::to_string(i);
    // K5 repeats at the end, so its value becomes 500 while the count stays 100 and K99 stays
    // last.
    text += " /K5 500 >>";
    PdfScanner scanner(text);
    auto dict = asShared<PdfDict>(scanner.parseValue());
    ASSERT_EQ(dict->size(), 100u);
    EXPECT_EQ(as<PdfNumber>(dict->get("K5"))->integer, 500);
    EXPECT_EQ(dict->entries()[99].first, "K99");
    // Lookups must still work after an erase shifts the entries.
    dict->erase("K0");
    EXPECT_EQ(as<PdfNumber>(dict->get("K99"))->integer, 99);
    EXPECT_FALSE(dict->has("K0"));
}

TEST(PdfScanner, NestingLimit) {
    auto nested = [](int depth, const std::string& inner) {
        return std::string(static_cast<size_t>(depth), '[') + inner +
               std::string(static_cast<size_t>(depth), ']');
    };
    // 201 empty nested arrays pass and 202 fail. 201 arrays around a number also fail, so the
    // innermost value counts as one more level.
    EXPECT_EQ(messageOf(nested(201, "")), "(no error)");
    EXPECT_EQ(messageOf(nested(202, "")), "The PDF nests objects too deeply.");
    EXPECT_EQ(messageOf(nested(201, "1")), "The PDF nests objects too deeply.");
}

TEST(PdfScanner, ErrorMessages) {
    struct Case {
        const char* input;
        const char* message;
    };
    for (const Case& c : {
             // Keywords are quoted only up to 20 characters and without control or non-ASCII
             // bytes. Input made only of such bytes gets its own message. The string holding \x7F
             // is split so the escape does not absorb the hex digit b.
             Case{"", "The PDF ends unexpectedly."},
             Case{"  % only a comment", "The PDF ends unexpectedly."},
             Case{")", "Unexpected character in the PDF structure."},
             Case{"}", "Unexpected character in the PDF structure."},
             Case{"obj", "Unexpected keyword \"obj\" in the PDF."},
             Case{"abcdefghijklmnopqrstuvwxy", "Unexpected keyword \"abcdefghijklmnopqrst\" in the PDF."},
             Case{"abcdefghijklmnopqrst", "Unexpected keyword \"abcdefghijklmnopqrst\" in the PDF."},
             Case{"a\x01\xE9\x7F"
                  "b",
                  "Unexpected keyword \"ab\" in the PDF."},
             Case{"\x1B\xFF", "Unexpected bytes in the PDF structure."},
             Case{"<< 1 2 >>", "A PDF dictionary key is not a name."},
             Case{"<< /A 1", "A PDF dictionary is not closed."},
             Case{"[1 2", "A PDF array is not closed."},
             Case{"<4G>", "A PDF hex string contains invalid characters."},
             Case{"<414", "A PDF hex string is not closed."},
             Case{"(abc", "A PDF text string is not closed."},
             Case{"(abc\\", "A PDF text string is not closed."},
         }) {
        EXPECT_EQ(messageOf(c.input), c.message) << c.input;
    }
}

TEST(PdfScanner, ExpectKeyword) {
    // Whitespace and a comment before the keyword are skipped.
    PdfScanner scanner("  % comment\r\n obj");
    EXPECT_NO_THROW(scanner.expectKeyword("obj"));
    PdfScanner other("endobj");
    try {
        other.expectKeyword("obj");
        FAIL();
    } catch (const UserMessageError& error) {
        EXPECT_EQ(error.message(), "Expected \"obj\" in the PDF structure.");
    }
}
