/*
 * Builds the one-line summary after a signed copy is checked: pages always, items and fields only
 * when there is at least one.
 */
#include "session/save_check_summary.h"

namespace quillet {

namespace {

std::string counted(int count, const char* noun) {
    // Any count but 1 takes a plain s, so 0 reads "0 pages".
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string describeSaveCheck(const SaveCheck& check) {
    std::string text = "Checked after saving: " + counted(check.pages, "page") + " intact";
    if (check.items >= 1) text += ", " + counted(check.items, "item") + " placed";
    if (check.fields >= 1) text += ", " + counted(check.fields, "field") + " saved";
    return text + ".";
}

}  // namespace quillet
