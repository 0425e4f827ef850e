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
};

using GivenAnswers = std::vector<GivenAnswer>;

}  // namespace quillet
