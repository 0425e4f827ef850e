#include "pdf/read/field_grouping.h"

#include <map>
#include <set>
#include <utility>

namespace quillet {

namespace {

bool isButton(FieldKind kind) {
    return kind == FieldKind::checkbox || kind == FieldKind::radio;
}

// "Type (2)": a repeated label told apart by its place among its repeats.
std::string numberedLabel(const std::string& label, int number) {
    return label + " (" + std::to_string(number) + ")";
}

// The options' labels as the user chooses among them, each once: an empty
// label is its state's name (an empty answer means "off"), and a label
// given more than once is numbered, skipping a number whose label the
// field already has.
std::vector<std::string> distinctLabels(const std::vector<ButtonOption>& options) {
    std::vector<std::string> labels;
    std::map<std::string, int> uses;
    for (const ButtonOption& option : options) {
        labels.push_back(option.label.empty() ? option.state : option.label);
        ++uses[labels.back()];
    }
    std::set<std::string> taken(labels.begin(), labels.end());
    std::map<std::string, int> lastNumber;
    for (std::string& label : labels) {
        if (uses[label] < 2) continue;
        int& number = lastNumber[label];
        std::string numbered;
        do numbered = numberedLabel(label, ++number);
        while (!taken.insert(numbered).second);
        label = std::move(numbered);
    }
    return labels;
}

// The joined field of one name while the records are read.
struct Group {
    FormField field;
    std::optional<std::string> buttonState;
    std::vector<ButtonOption> options;   // widgets counted in field.widgets
    std::set<std::string> statesListed;  // of the options that stand for no one widget
    std::set<int64_t> objectNumbers;

    // The record's widgets start at firstWidget in field.widgets.
    void addOptionsOf(const FieldRecord& record, size_t firstWidget) {
        for (ButtonOption option : record.buttonOptions) {
            if (option.widget)
                *option.widget += firstWidget;
            else if (!statesListed.insert(option.state).second)
                continue;
            options.push_back(std::move(option));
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
        if (isButton(field.kind)) addOptionsOf(record, field.widgets.size());
        addObject({other.ref, other.dict, other.widgets});
        if (record.namedOwner) addObject(*record.namedOwner);
        for (auto& widget : other.widgets) field.widgets.push_back(std::move(widget));
        for (const auto& placement : other.placements) field.placements.push_back(placement);
    }

    // The label of the option that the value's state names: of several
    // options with that state, the one whose widget shows it; the state
    // itself when no option has it.
    std::string valueLabel(const std::vector<std::string>& labels) const {
        if (!buttonState) return {};
        std::optional<size_t> chosen;
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i].state == *buttonState &&
                (!chosen || (options[i].shown && !options[*chosen].shown)))
                chosen = i;
        return chosen ? labels[*chosen] : *buttonState;
    }

    // Button options and value from the joined labels and states.
    FormField finish() && {
        if (!isButton(field.kind)) return std::move(field);
        const std::vector<std::string> labels = distinctLabels(options);
        field.options = labels;
        field.optionStates.clear();
        field.optionWidgets.clear();
        bool labelled = false, perWidget = false;
        for (size_t i = 0; i < options.size(); ++i) {
            field.optionStates.push_back(options[i].state);
            field.optionWidgets.push_back(options[i].widget);
            labelled = labelled || labels[i] != options[i].state;
            perWidget = perWidget || options[i].widget;
        }
        if (!labelled) field.optionStates.clear();
        if (!perWidget) field.optionWidgets.clear();
        field.value = valueLabel(labels);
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
            if (isButton(group.field.kind)) group.addOptionsOf(record, 0);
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
