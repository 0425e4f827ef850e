#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/read/form_field.h"
#include "pdf/write/save_request.h"

namespace quillet {

// The answers of a form arranged by the parts of the fields' full names, as
// FDF and XFDF nest them: "a.b" and "a.c" are the kids b and c of one node a.
struct NameNode {
    std::string part;
    // The value the file writes: a text for text and choice fields, the
    // appearance state for a check box or radio button (stateName), or its
    // label when several options write that state.
    std::optional<std::string> value;
    bool stateName = false;
    std::vector<std::unique_ptr<NameNode>> kids;
};

// The root (its part empty, no value) of the answers' tree. Answers naming
// no field of the form are left out.
NameNode nameTreeOf(const std::vector<FormField>& fields, const FieldAnswers& answers);

}  // namespace quillet
