// The FDF and XFDF writers, read back by the readers: every answer returns
// with its full name and its value, buttons as the states they write.
#include <gtest/gtest.h>

#include "formdata/fdf_reader.h"
#include "formdata/fdf_writer.h"
#include "formdata/xfdf_reader.h"
#include "formdata/xfdf_writer.h"

using namespace quillet;

namespace {

// Builds a form field with no value. When states are given, the state at each index is the one
// written for the option at that index.
FormField field(std::string name, FieldKind kind, std::vector<std::string> options = {},
                std::vector<std::string> states = {}) {
    FormField f;
    f.fullName = std::move(name);
    f.kind = kind;
    f.options = std::move(options);
    f.optionStates = std::move(states);
    return f;
}

const std::vector<FormField> kFields = {
    field("person.name.first", FieldKind::text),
    field("person.name.last", FieldKind::text),
    field("person.notes", FieldKind::text),
    field("agree", FieldKind::checkbox, {"Agree"}, {"Yes #1"}),
    field("size", FieldKind::radio, {"Small", "Large"}),
    // Two options writing one state: only their labels tell them apart.
    field("twin", FieldKind::radio, {"Left", "Right"}, {"1", "1"}),
    field("city", FieldKind::combo, {"Paris", "Z\xC3\xBCrich"}),
};

// Answers are set in an order unlike the form's, plus the name nobody, which no field has.
FieldAnswers answers() {
    FieldAnswers a;
    a.set("person.name.first", "Jos\xC3\xA9 <\"&'>");
    a.set("agree", "Agree");
    a.set("person.notes", "two\nlines (and a \\ backslash)\ttab");
    a.set("person.name.last", "\xE6\x9D\xB1\xE4\xBA\xAC \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A \xF0\x9F\x9A\x80");
    a.set("size", "Off");
    a.set("city", "Z\xC3\xBCrich");
    a.set("twin", "Right");
    a.set("nobody", "left out");
    return a;
}

// The round trip comes back in the form's field order, without nobody. Agree comes back as the
// state it writes, and twin as its label, since both of its options write 1.
std::vector<std::pair<std::string, std::string>> expected() {
    return {
        {"person.name.first", "Jos\xC3\xA9 <\"&'>"},
        {"person.name.last", "\xE6\x9D\xB1\xE4\xBA\xAC \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A \xF0\x9F\x9A\x80"},
        {"person.notes", "two\nlines (and a \\ backslash)\ttab"},
        {"agree", "Yes #1"},
        {"size", "Off"},
        {"city", "Z\xC3\xBCrich"},
        {"twin", "Right"}};
}

std::vector<std::pair<std::string, std::string>> pairs(const GivenAnswers& answers) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const GivenAnswer& answer : answers) result.emplace_back(answer.name, answer.value);
    return result;
}

}  // namespace

// rfind from position 0 matches only at the start, so this checks the header. The state Yes #1
// must appear as a PDF name, with the space and the number sign escaped as #20 and #23.
TEST(AnswerWriters, FdfNestsNamesAndReadsBackTheSameAnswers) {
    const std::string fdf = fdfOfAnswers(kFields, answers());
    EXPECT_EQ(fdf.rfind("%FDF-1.2\n", 0), 0u);
    EXPECT_NE(fdf.find("/Kids"), std::string::npos);
    EXPECT_NE(fdf.find("/V /Yes#20#231"), std::string::npos) << fdf;
    EXPECT_EQ(pairs(readFdfAnswers(fdf)), expected());
}

TEST(AnswerWriters, XfdfEscapesAndReadsBackTheSameAnswers) {
    const std::string xfdf = xfdfOfAnswers(kFields, answers());
    // person.name.first is written as a field named name nested inside person, not as one dotted
    // name.
    EXPECT_NE(xfdf.find("<field name=\"name\">"), std::string::npos) << xfdf;
    EXPECT_EQ(pairs(readXfdfAnswers(xfdf)), expected());
}

TEST(AnswerWriters, KeepsACarriageReturnAndDropsWhatXmlCannotHold) {
    FieldAnswers a;
    // The literal is split so that \x01 and c are not read as one hex escape. The six bytes are a,
    // CR, LF, b, 0x01 and c.
    a.set("person.notes", std::string("a\r\nb\x01"
                                      "c",
                                      6));
    // XFDF drops the control byte XML cannot carry but keeps the carriage return, while FDF keeps
    // all six bytes.
    EXPECT_EQ(pairs(readXfdfAnswers(xfdfOfAnswers(kFields, a))),
              (std::vector<std::pair<std::string, std::string>>{{"person.notes", "a\r\nbc"}}));
    EXPECT_EQ(pairs(readFdfAnswers(fdfOfAnswers(kFields, a))),
              (std::vector<std::pair<std::string, std::string>>{{"person.notes", std::string("a\r\nb\x01"
                                                                                             "c",
                                                                                             6)}}));
}
