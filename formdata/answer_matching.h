#pragma once

#include <string>
#include <vector>

#include "formdata/given_answer.h"
#include "pdf/read/form_field.h"
#include "pdf/write/save_request.h"

namespace quillet {

struct MatchedAnswers {
    FieldAnswers answers;
    // The names given that no field of the form bears, each once.
    std::vector<std::string> unknownNames;
};

// The answers of a file in the forms `sign --answer` takes, matched to the
// form's fields by full name: a check box's or radio button's state becomes
// the label of the option writing it, and an empty value or "Off" turns it
// off. An answer the field already holds is left out (nothing changes), so
// that a file naming every field of the form, read-only ones among them,
// changes only what it answers anew. The names in `notFields` (columns that
// only name the copy) are neither answers nor unknown.
MatchedAnswers matchAnswers(const std::vector<FormField>& fields, const GivenAnswers& given,
                            const std::vector<std::string>& notFields = {});

}  // namespace quillet
