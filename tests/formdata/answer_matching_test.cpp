// Answers from a file matched to a form's fields: buttons by label or by
// state, what the field already holds left out, unknown names reported.
#include "formdata/answer_matching.h"

#include <gtest/gtest.h>

#include "formdata/current_answers.h"

using namespace quillet;

namespace {

FormField field(std::string name, FieldKind kind, std::string value = {},
                std::vector<std::string> options = {}, std::vector<std::string> states = {}) {
    FormField f;
    f.fullName = std::move(name);
    f.kind = kind;
    f.value = std::move(value);
    f.options = std::move(options);
    f.optionStates = std::move(states);
    return f;
}

// A form with a check box whose option "Agree" writes the state "1", a radio
// group labelled by its states, a text field holding "Ann", a multiline
// field, a read-only field and a push button.
std::vector<FormField> form() {
    std::vector<FormField> fields = {
        field("agree", FieldKind::checkbox, "", {"Agree"}, {"1"}),
        field("size", FieldKind::radio, "Small", {"Small", "Large"}),
        field("name", FieldKind::text, "Ann"),
        field("notes", FieldKind::text),
        field("fixed", FieldKind::text, "As it is"),
        field("send", FieldKind::push),
    };
    fields[3].multiline = true;
    fields[4].readOnly = true;
    return fields;
}

}  // namespace

TEST(AnswerMatching, ButtonsByLabelOrStateAndOnlyWhatChanges) {
    struct Case {
        GivenAnswers given;
        std::vector<std::pair<std::string, std::string>> answers;
        std::vector<std::string> unknown;
    };
    const std::vector<Case> cases = {
        {{{"agree", "1"}}, {{"agree", "Agree"}}, {}},          // the state names its option
        {{{"agree", "Agree"}}, {{"agree", "Agree"}}, {}},      // the label as --answer takes it
        {{{"agree", "maybe"}}, {{"agree", "maybe"}}, {}},      // left for the save to refuse
        {{{"agree", "Off"}, {"agree", ""}}, {}, {}},           // off already: nothing changes
        {{{"size", ""}}, {{"size", "Off"}}, {}},               // an empty value turns it off
        {{{"size", "Small"}, {"name", "Ann"}}, {}, {}},        // held already
        {{{"fixed", "As it is"}}, {}, {}},                     // a read-only field left as it is
        {{{"fixed", "Changed"}}, {{"fixed", "Changed"}}, {}},  // ...but not changed quietly
        {{{"notes", "a\r\nb"}}, {{"notes", "a\r\nb"}}, {}},
        {{{"name", "Bo"}, {"nobody", "x"}, {"nobody", "y"}, {"id", "7"}}, {{"name", "Bo"}}, {"nobody"}},
        {{{"name", "Bo"}, {"name", "Ann"}}, {}, {}},  // the last answer of a name counts
    };
    for (const Case& c : cases) {
        const MatchedAnswers matched = matchAnswers(form(), c.given, {"id"});
        EXPECT_EQ(matched.answers.entries(), c.answers)
            << c.given.front().name << "=" << c.given.front().value;
        EXPECT_EQ(matched.unknownNames, c.unknown);
    }
}

TEST(CurrentAnswers, ListsEveryAnswerableFieldEmptyOrOff) {
    std::vector<FormField> fields = form();
    EXPECT_EQ(currentAnswers(fields).entries(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"agree", "Off"}, {"size", "Small"}, {"name", "Ann"}, {"notes", ""}}));
    fields[0].value = "Agree";
    EXPECT_EQ(currentAnswers(fields).entries().front(),
              (std::pair<std::string, std::string>{"agree", "Agree"}));
}
