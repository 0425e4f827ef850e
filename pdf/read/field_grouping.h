#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pdf/read/form_field.h"

namespace quillet {

// One terminal field object as the walk finds it.
struct FieldRecord {
    // Its options and optionStates are those of this object's widgets alone;
    // for checkboxes and radio buttons the value is left to the grouping.
    FormField field;
    // Checkbox and radio: the V name as text when it is a name other than Off.
    std::optional<std::string> buttonState;
    // For an object without a partial name of its own: its nearest named
    // ancestor, whose name it bears and which takes the value with it.
    std::optional<FieldObject> namedOwner;
};

// Objects sharing a full name are one field. The first record of a name
// gives the field's kind, flags, value and place in the list; the widgets,
// placements and objects of the later ones are joined in order, and so are
// the options of a checkbox or radio. A name whose objects disagree on the
// kind is read-only: no answer could suit all of them.
std::vector<FormField> groupByName(std::vector<FieldRecord> records);

}  // namespace quillet
