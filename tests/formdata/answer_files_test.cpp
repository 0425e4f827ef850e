// The readers of answers files: FDF and XFDF as other programs write them
// (after the formats' published examples), JSON, and the hostile files they
// must refuse quickly without expanding anything.
#include <gtest/gtest.h>

#include "errors/user_message_error.h"
#include "formdata/fdf_reader.h"
#include "formdata/json_answers.h"
#include "formdata/xfdf_reader.h"

using namespace quillet;

namespace {

// Flattens the answers to name and value pairs in the order the reader gave them, so each test
// checks order as well as content.
std::vector<std::pair<std::string, std::string>> pairs(const GivenAnswers& answers) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const GivenAnswer& answer : answers) result.emplace_back(answer.name, answer.value);
    return result;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Returns the kind of the UserMessageError that read throws. If read returns normally, the test is
// marked failed and internal comes back, a kind no case here expects. Other exceptions are not
// caught.
template <typename Read>
ErrorKind refusal(Read read, const std::string& bytes) {
    try {
        read(bytes);
    } catch (const UserMessageError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "not refused: " << bytes.substr(0, 80);
    return ErrorKind::internal;
}

}  // namespace

// Expected: kids are named parent.kid, the indirect kid 2 0 R is followed and its escaped
// parentheses undone, and a name value loses its slash. An array gives its first element, a hex
// string marked by a byte-order mark comes back as UTF-8, and a field without /V is left out.
TEST(FdfAnswers, ReadsFieldsNestedByKidsIndirectAndInAnyTextEncoding) {
    // The shape of the format's own example: a catalog whose FDF dictionary
    // lists field dictionaries, some of them kids of a named parent, one an
    // indirect object, values as strings, names and arrays.
    const std::string fdf =
        "%FDF-1.2\n%\xE2\xE3\xCF\xD3\n"
        "1 0 obj\n<< /FDF << /F (form.pdf) /Fields [\n"
        "  << /T (Name) /V (John Doe) >>\n"
        "  << /T (Address) /Kids [ << /T (Street) /V (1 Main St.) >> 2 0 R ] >>\n"
        "  << /T (Agree) /V /Yes >>\n"
        "  << /T (Colours) /V [(Red) (Blue)] >>\n"
        "  << /T (Note) /V <FEFF00430061006600E9> >>\n"
        "  << /T (Empty) >>\n"
        "] >> >>\nendobj\n"
        "2 0 obj\n<< /T (City) /V (Paris \\(France\\)) >>\nendobj\n"
        "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
    EXPECT_EQ(pairs(readFdfAnswers(fdf)), (Pairs{{"Name", "John Doe"},
                                                 {"Address.Street", "1 Main St."},
                                                 {"Address.City", "Paris (France)"},
                                                 {"Agree", "Yes"},
                                                 {"Colours", "Red"},
                                                 {"Note", "Caf\xC3\xA9"}}));
}

// The stream's content, exactly its /Length of 9 bytes, reads "endobj <<", which the reader must
// not take as syntax; the xref table must be passed over too.
TEST(FdfAnswers, StepsOverStreamsAndCrossReferenceTables) {
    const std::string fdf =
        "%FDF-1.4\n1 0 obj\n<< /FDF << /Fields [<< /T (a) /V (b) >>] >> >>\nendobj\n"
        "2 0 obj\n<< /Length 9 >>\nstream\nendobj <<\nendstream\nendobj\n"
        "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000070 00000 n \n"
        "trailer\n<< /Root 1 0 R /Size 3 >>\n%%EOF\n";
    EXPECT_EQ(pairs(readFdfAnswers(fdf)), (Pairs{{"a", "b"}}));
}

// Refused as damaged: no input, a PDF header, a file cut off inside its dictionary, a trailer
// whose Root object does not exist, and a Root that is a string rather than a dictionary.
TEST(FdfAnswers, RefusesWhatIsNotFdfOrNestsTooDeeply) {
    const std::vector<std::pair<std::string, ErrorKind>> cases = {
        {"", ErrorKind::damaged},
        {"%PDF-1.7\n1 0 obj\n<<>>\nendobj\n", ErrorKind::damaged},
        {"%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [] >> >>\nendobj\n", ErrorKind::damaged},  // no trailer
        {"%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [<< /T (a) /V (b) >>", ErrorKind::damaged},
        {"%FDF-1.2\ntrailer\n<< /Root 1 0 R >>\n", ErrorKind::damaged},
        {"%FDF-1.2\n1 0 obj (x) endobj trailer << /Root 1 0 R >>", ErrorKind::damaged},
    };
    for (const auto& [bytes, kind] : cases) EXPECT_EQ(refusal(readFdfAnswers, bytes), kind) << bytes;

    // Eighty fields, each the only kid of the one before and all properly closed, so the nesting
    // alone must trip the limit.
    std::string nested = "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [";
    std::string closing;
    for (int i = 0; i < 80; ++i) {
        nested += "<< /T (x) /Kids [";
        closing += "] >>";
    }
    nested += closing + "] >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n";
    EXPECT_EQ(refusal(readFdfAnswers, nested), ErrorKind::beyondLimits);
}

// Expected: entities such as &amp; are decoded, the newline inside a value is kept, nested fields
// are joined with dots, and a dotted name is kept whole. Only the first of several values counts,
// an empty field gives nothing, and nothing comes from annots.
TEST(XfdfAnswers, ReadsNestedAndDottedNamesAndTheFirstValue) {
    const std::string xfdf =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">\n"
        "  <f href=\"form.pdf\"/>\n"
        "  <fields>\n"
        "    <field name=\"Name\"><value>John &amp; Jane</value></field>\n"
        "    <field name=\"Address\">\n"
        "      <field name=\"Street\"><value>Line one\nLine two</value></field>\n"
        "      <field name=\"City\"><value>\xE6\x9D\xB1\xE4\xBA\xAC</value></field>\n"
        "    </field>\n"
        "    <field name=\"Phone.Home\"><value>555</value></field>\n"
        "    <field name=\"Colours\"><value>Red</value><value>Blue</value></field>\n"
        "    <field name=\"Empty\"/>\n"
        "  </fields>\n"
        "  <annots><field name=\"NotAField\"><value>x</value></field></annots>\n"
        "</xfdf>\n";
    EXPECT_EQ(pairs(readXfdfAnswers(xfdf)), (Pairs{{"Name", "John & Jane"},
                                                   {"Address.Street", "Line one\nLine two"},
                                                   {"Address.City", "\xE6\x9D\xB1\xE4\xBA\xAC"},
                                                   {"Phone.Home", "555"},
                                                   {"Colours", "Red"}}));
}

TEST(XfdfAnswers, RefusesDocumentTypesEntitiesAndWhatIsNotXfdf) {
    // Billion laughs: ten levels of ten references, 10^9 copies if expanded.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE xfdf [\n<!ENTITY l0 \"lol\">\n";
    // Entity l(i) holds ten references to l(i-1), for i from 1 to 10.
    for (int i = 1; i <= 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<xfdf><fields><field name=\"a\"><value>&l10;</value></field></fields></xfdf>\n";
    const std::string external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE xfdf [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
        "<xfdf><fields><field name=\"a\"><value>&secret;</value></field></fields></xfdf>\n";
    // A hundred nested fields are never closed, so the depth limit must be reached before the
    // missing end tags are noticed.
    std::string deep = "<xfdf><fields>";
    for (int i = 0; i < 100; ++i) deep += "<field name=\"x\">";
    // Both documents with a DOCTYPE, one of nested internal entities and one of an external
    // entity, are unsupported; an undeclared entity in a document without one is damaged.
    const std::vector<std::pair<std::string, ErrorKind>> cases = {
        {laughs, ErrorKind::unsupported},
        {external, ErrorKind::unsupported},
        {"<xfdf><fields><field name=\"a\"><value>&undeclared;</value></field></fields></xfdf>",
         ErrorKind::damaged},
        {deep, ErrorKind::beyondLimits},
        {"<html><body/></html>", ErrorKind::damaged},
        {"<xfdf><fields><field name=\"a\"><value>x</value></fields></xfdf>", ErrorKind::damaged},
        {"", ErrorKind::damaged},
    };
    // Cut to 120 bytes so the long generated inputs stay readable in failure output.
    for (const auto& [bytes, kind] : cases)
        EXPECT_EQ(refusal(readXfdfAnswers, bytes), kind) << bytes.substr(0, 120);
}

TEST(JsonAnswers, ReadsAnObjectOfTextsAndNumbersAndRefusesAnythingElse) {
    // Numbers become their text and null is dropped. The pairs come back in name order rather than
    // the file's order.
    EXPECT_EQ(pairs(readJsonAnswers(R"({"name":"Ann\nLee","age":42,"gone":null,"rate":0.5})")),
              (Pairs{{"age", "42"}, {"name", "Ann\nLee"}, {"rate", "0.5"}}));
    // The other shapes here are all unsupported, even a cut-off object and an empty input, not
    // only a boolean, a nested object, an array or a bare string.
    for (const std::string bytes : {"[]", "\"x\"", "{\"a\":true}", "{\"a\":{\"b\":\"c\"}}", "{\"a\":", ""})
        EXPECT_EQ(refusal(readJsonAnswers, bytes), ErrorKind::unsupported) << bytes;
}
