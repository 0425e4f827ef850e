/*
 * Builds the tree that the FDF and XFDF writers walk. Each answer that names a field of the form
 * is placed at the node its dotted name reaches, and missing nodes are created on the way. Kids
 * keep the order in which answers first reached them. A check box's or radio button's answer is
 * turned into the state to write, or into its label.
 */
#include "formdata/name_tree.h"

#include <map>

namespace quillet {

namespace {

// Linear search over the kids. A missing part is appended, so answers sharing a prefix share one
// node.
NameNode& kidNamed(NameNode& node, const std::string& part) {
    for (auto& kid : node.kids)
        if (kid->part == part) return *kid;
    node.kids.push_back(std::make_unique<NameNode>());
    node.kids.back()->part = part;
    return *node.kids.back();
}

// Splits at every dot, so "a.b" walks from the root to a and then to b. After the last dot, find
// gives npos and substr takes the rest. An empty part, as in "a..b", becomes a kid with an empty
// name.
NameNode& nodeOf(NameNode& root, const std::string& fullName) {
    NameNode* node = &root;
    size_t start = 0;
    while (true) {
        const size_t dot = fullName.find('.', start);
        node = &kidNamed(*node, fullName.substr(start, dot - start));
        if (dot == std::string::npos) return *node;
        start = dot + 1;
    }
}

// The state the option writes when no other option writes it too; else the
// label, which alone tells the option apart (the readers match labels first).
std::string stateOrLabel(const FormField& field, const std::string& answer) {
    // When isOnState rejects the answer, "Off" is written.
    if (!isOnState(answer)) return "Off";
    const std::optional<std::string> state = stateOfOption(field, answer);
    if (!state) return answer;
    size_t writers = 0;
    // Counts the options that write the same state. With options A and B both writing state 1,
    // answer A gives writers 2, so the label A is written.
    for (const std::string& option : field.options) writers += stateOfOption(field, option) == state ? 1 : 0;
    return writers == 1 ? *state : answer;
}

}  // namespace

NameNode nameTreeOf(const std::vector<FormField>& fields, const FieldAnswers& answers) {
    std::map<std::string, const FormField*> byName;
    // emplace keeps the first field when two fields share a full name.
    for (const FormField& field : fields) byName.emplace(field.fullName, &field);
    NameNode root;
    for (const auto& [name, answer] : answers.entries()) {
        auto found = byName.find(name);
        if (found == byName.end()) continue;
        const FormField& field = *found->second;
        NameNode& node = nodeOf(root, name);
        if (field.kind == FieldKind::checkbox || field.kind == FieldKind::radio) {
            node.value = stateOrLabel(field, answer);
            node.stateName = true;
        } else {
            node.value = answer;
        }
    }
    return root;
}

}  // namespace quillet
