/*
 * Formats calendar dates in four styles, maps each style to its stored name and back, and reads
 * today's local date.
 */
#include "pdf/write/date_style.h"

#include <cstdio>
#include <ctime>

namespace quillet {

namespace {

constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace

std::string formatDate(DateStyle style, const CalendarDate& date) {
    const std::string year = std::to_string(date.year);
    switch (style) {
        case DateStyle::us:
            // Day 7 of month 3 gives "03/07/" and then the year; the year is never padded.
            return twoDigits(date.month) + "/" + twoDigits(date.day) + "/" + year;
        case DateStyle::day:
            return twoDigits(date.day) + "/" + twoDigits(date.month) + "/" + year;
        case DateStyle::iso:
            return year + "-" + twoDigits(date.month) + "-" + twoDigits(date.day);
        case DateStyle::long_:
            // The long style is built after the switch, as is any value outside the four cases.
            break;
    }
    // An out-of-range month falls back to January so the table is never indexed outside its twelve
    // entries; day 7 of month 3 gives "7 Mar " and then the year.
    const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
    return std::to_string(date.day) + " " + kMonthAbbreviations[month - 1] + " " + year;
}

std::string_view dateStyleName(DateStyle style) {
    switch (style) {
        case DateStyle::us:
            return "us";
        case DateStyle::day:
            return "day";
        case DateStyle::iso:
            return "iso";
        case DateStyle::long_:
            break;
    }
    return "long";
}

std::optional<DateStyle> dateStyleFromName(std::string_view name) {
    for (DateStyle style : {DateStyle::long_, DateStyle::us, DateStyle::day, DateStyle::iso})
        if (dateStyleName(style) == name) return style;
    return std::nullopt;
}

CalendarDate today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The reentrant variants write into local rather than a shared static buffer.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace quillet
