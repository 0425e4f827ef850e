#include "ui/fields/field_order.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace quillet {

namespace {

// Boxes whose tops lie in the same band of this many points stand on one
// line, read left to right however their tops differ.
constexpr double kLineBand = 6;

// Where the reader meets the field: page, line, left.
std::tuple<size_t, double, double> readingPlace(const FormField& field) {
    if (field.placements.empty()) return {0, -1, -1};
    const FieldPlacement& first = field.placements.front();
    return {first.pageIndex, std::floor(first.top / kLineBand), first.left};
}

}  // namespace

int fieldPage(const FormField& field) {
    return field.placements.empty() ? 0 : static_cast<int>(field.placements.front().pageIndex);
}

std::vector<FormField> inPageOrder(std::vector<FormField> fields) {
    std::stable_sort(fields.begin(), fields.end(), [](const FormField& a, const FormField& b) {
        return readingPlace(a) < readingPlace(b);
    });
    return fields;
}

}  // namespace quillet
