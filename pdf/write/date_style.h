#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

enum class DateStyle { long_, us, day, iso };

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

std::string formatDate(DateStyle style, const CalendarDate& date);

// The style's stored name ("long", "us", "day", "iso") and back.
std::string_view dateStyleName(DateStyle style);
std::optional<DateStyle> dateStyleFromName(std::string_view name);

// The local calendar date now.
CalendarDate today();

}  // namespace quillet
