#include "formdata/xfdf_writer.h"

#include "formdata/name_tree.h"

namespace quillet {

namespace {

// XML's own characters as references; control characters XML 1.0 cannot
// hold are left out, and a carriage return is kept as a reference so that
// the reader's line-end normalization does not change it.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\r')
            out += "&#13;";
        else if (byte >= 0x20 || c == '\n' || c == '\t')
            out += c;
    }
    return out;
}

void writeNode(std::string& out, const NameNode& node, int depth) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + "<field name=\"" + escaped(node.part) + "\">";
    if (node.value) out += "<value>" + escaped(*node.value) + "</value>";
    if (!node.kids.empty()) {
        out += '\n';
        for (const auto& kid : node.kids) writeNode(out, *kid, depth + 1);
        out += indent;
    }
    out += "</field>\n";
}

}  // namespace

std::string xfdfOfAnswers(const std::vector<FormField>& fields, const FieldAnswers& answers) {
    const NameNode root = nameTreeOf(fields, answers);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">\n"
        "<fields>\n";
    for (const auto& kid : root.kids) writeNode(out, *kid, 1);
    out += "</fields>\n</xfdf>\n";
    return out;
}

}  // namespace quillet
