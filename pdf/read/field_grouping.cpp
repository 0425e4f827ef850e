#include "pdf/read/field_grouping.h"

#include <map>
#include <set>
#include <utility>

namespace quillet {

namespace {

bool isButton(FieldKind kind) { return kind == FieldKind::checkbox || kind == FieldKind::radio; }

// The joined field of one name while the records are read.
struct Group {
    FormField field;
    std::optional<std::string> buttonState;
    std::vector<std::pair<std::string, std::string>> labelledStates;  // option, the state it writes
    std::set<std::string> labels;
    std::set<int64_t> objectNumbers;

    void addOptionsOf(const FormField& record) {
        for (size_t i = 0; i < record.options.size(); ++i) {
            const std::string& label = record.options[i];
            const std::string& state =
                record.optionStates.size() == record.options.size() ? record.optionStates[i] : label;
            if (labels.insert(label).second) labelledStates.emplace_back(label, state);
        }
    }

    // Each object once, though several widgets may name the same owner.
    void addObject(FieldObject object) {
        if (object.ref && !objectNumbers.insert(object.ref->number).second) return;
        field.objects.push_back(std::move(object));
    }

    void join(FieldRecord& record) {
        FormField& other = record.field;
        if (other.kind != field.kind) field.readOnly = true;
        field.hidden = field.hidden || other.hidden;
        if (isButton(field.kind)) addOptionsOf(other);
        addObject({other.ref, other.dict, other.widgets});
        if (record.namedOwner) addObject(*record.namedOwner);
        for (auto& widget : other.widgets) field.widgets.push_back(std::move(widget));
        for (const auto& placement : other.placements) field.placements.push_back(placement);
    }

    // Button options and value from the joined labels and states.
    FormField finish() && {
        if (!isButton(field.kind)) return std::move(field);
        field.options.clear();
        field.optionStates.clear();
        bool labelled = false;
        for (const auto& [label, state] : labelledStates) {
            field.options.push_back(label);
            field.optionStates.push_back(state);
            labelled = labelled || label != state;
        }
        if (!labelled) field.optionStates.clear();
        field.value.clear();
        if (buttonState) {
            field.value = *buttonState;
            for (const auto& [label, state] : labelledStates)
                if (state == *buttonState) {
                    field.value = label;
                    break;
                }
        }
        return std::move(field);
    }
};

}  // namespace

std::vector<FormField> groupByName(std::vector<FieldRecord> records) {
    std::vector<Group> groups;
    std::map<std::string, size_t> byName;
    for (FieldRecord& record : records) {
        auto [found, added] = byName.emplace(record.field.fullName, groups.size());
        if (added) {
            Group group;
            group.field = std::move(record.field);
            group.buttonState = std::move(record.buttonState);
            if (isButton(group.field.kind)) group.addOptionsOf(group.field);
            group.addObject({group.field.ref, group.field.dict, group.field.widgets});
            if (record.namedOwner) group.addObject(*record.namedOwner);
            groups.push_back(std::move(group));
            continue;
        }
        groups[found->second].join(record);
    }
    std::vector<FormField> fields;
    fields.reserve(groups.size());
    for (Group& group : groups) fields.push_back(std::move(group).finish());
    return fields;
}

}  // namespace quillet
