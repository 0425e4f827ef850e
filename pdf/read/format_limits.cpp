/*
 * Checks each cross-reference entry in the document's entry order, then the newest trailer's Size,
 * against PDF's bounds, and returns the first breach as a sentence for the user.
 */
#include "pdf/read/format_limits.h"

namespace quillet {

namespace {

std::optional<std::string> entryBreach(int64_t number, const XrefEntry& entry) {
    // The object number is checked even for free entries, while generation and offset are checked
    // only for entries in use.
    if (number < 0 || number > kLargestObjectNumber)
        return "Object number " + std::to_string(number) + " is beyond the largest one PDF allows.";
    if (entry.isFree()) return std::nullopt;
    if (entry.generation < 0 || entry.generation > kLargestGeneration)
        return "Object " + std::to_string(number) +
               " has a generation number beyond the largest one PDF allows.";
    if (entry.offset > kLargestTableOffset)
        return "Object " + std::to_string(number) + " stands at an offset beyond the largest one PDF allows.";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> formatLimitBreach(const PdfDocument& document) {
    for (int64_t number : document.entryOrder())
        if (auto breach = entryBreach(number, *document.entry(number))) return breach;
    // With no trailer, or a Size that is missing or not a number, the Size check is skipped.
    auto* size = as<PdfNumber>(document.trailer ? document.trailer->get("Size") : nullptr);
    // Size counts objects 0 through the largest number, so it may reach kLargestObjectNumber + 1
    // without a breach.
    if (size && size->integerPart() > kLargestObjectNumber + 1)
        return "The cross-reference Size " + std::to_string(size->integerPart()) +
               " is beyond the largest one PDF allows.";
    return std::nullopt;
}

}  // namespace quillet
