#pragma once

#include <string>
#include <vector>

namespace quillet {

// One answer as a form-data file gives it: the field's full name and its
// value. For a check box or radio button the value may be the appearance
// state the option writes rather than the option's label.
struct GivenAnswer {
    std::string name;
    std::string value;
    // The file names a button's appearance state here, as FDF (a name) and
    // XFDF do; a label that is also another option's state then loses.
    bool namesState = false;
};

using GivenAnswers = std::vector<GivenAnswer>;

}  // namespace quillet
