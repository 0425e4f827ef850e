#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pdf/read/form_field.h"

namespace quillet {

// A checkbox's or radio's option as one object's widgets give it.
struct ButtonOption {
    std::string label;  // the widget's Opt label (maybe empty or repeated), or else the state
    std::string state;  // the on-state it writes
    // With Opt labels: the widget (an index into the object's widgets) that
    // the option stands for, and whether that widget shows the state now.
    std::optional<size_t> widget;
    bool shown = false;
};

// One terminal field object as the walk finds it.
struct FieldRecord {
    // For checkboxes and radio buttons, the options and the value are left
    // to the grouping, from buttonOptions and buttonState.
    FormField field;
    std::vector<ButtonOption> buttonOptions;
    // Checkbox and radio: the V name as text when it is a name other than Off.
    std::optional<std::string> buttonState;
    // For an object without a partial name of its own: its nearest named
    // ancestor, whose name it bears and which takes the value with it.
    std::optional<FieldObject> namedOwner;
};

// Objects sharing a full name are one field. The first record of a name
// gives the field's kind, flags, value and place in the list; the widgets,
// placements and objects of the later ones are joined in order, and so are
// the options of a checkbox or radio: a widget's option each time, a state
// once. Each option is then labelled apart from the others: an empty label
// is its state's name, and a label given more than once is numbered by its
// place among them ("Type (1)", "Type (2)"). A name whose objects disagree
// on the kind is read-only: no answer could suit all of them.
std::vector<FormField> groupByName(std::vector<FieldRecord> records);

}  // namespace quillet
