#pragma once

#include <vector>

#include "pdf/read/form_field.h"

namespace quillet {

// The page a field is first placed on; the first page for a field without
// a placement.
int fieldPage(const FormField& field);

// The fields in the order a reader meets them: by page, then from the top
// of the page down and from left to right; fields without a placement
// keep their order at the start of the first page.
std::vector<FormField> inPageOrder(std::vector<FormField> fields);

}  // namespace quillet
