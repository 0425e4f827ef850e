/*
 * Turns a form's answers into FDF text. nameTreeOf nests the answers by the parts of their names,
 * and fieldArrayOf and fieldDictOf recurse over that tree to build one field dictionary per node.
 * fdfOfAnswers then wraps the top array in a catalog, written as object 1 between a header and a
 * trailer whose Root points to it.
 */
#include "formdata/fdf_writer.h"

#include "formdata/name_tree.h"
#include "pdf/read/text_string.h"
#include "pdf/write/pdf_serializer.h"

namespace quillet {

namespace {

// Declared ahead because it and fieldDictOf call each other, each pair of calls covering one level
// of the tree.
std::shared_ptr<PdfArray> fieldArrayOf(const NameNode& node);

std::shared_ptr<PdfDict> fieldDictOf(const NameNode& node) {
    auto dict = std::make_shared<PdfDict>();
    dict->set("T", std::make_shared<PdfString>(encodeTextString(node.part)));
    if (!node.kids.empty()) dict->set("Kids", fieldArrayOf(node));
    // A check box's or radio button's value becomes a name, converted to Latin-1 by utf8ToLatin1,
    // and any other value becomes a text string. A node without a value, such as the shared "a" of
    // "a.b" and "a.c", gets only T and Kids.
    if (node.value && node.stateName)
        dict->set("V", std::make_shared<PdfName>(utf8ToLatin1(*node.value)));
    else if (node.value)
        dict->set("V", std::make_shared<PdfString>(encodeTextString(*node.value)));
    return dict;
}

std::shared_ptr<PdfArray> fieldArrayOf(const NameNode& node) {
    auto array = std::make_shared<PdfArray>();
    for (const auto& kid : node.kids) array->items.push_back(fieldDictOf(*kid));
    return array;
}

}  // namespace

std::string fdfOfAnswers(const std::vector<FormField>& fields, const FieldAnswers& answers) {
    const NameNode root = nameTreeOf(fields, answers);
    auto fdf = std::make_shared<PdfDict>();
    fdf->set("Fields", fieldArrayOf(root));
    auto catalog = std::make_shared<PdfDict>();
    catalog->set("FDF", fdf);
    std::string out = "%FDF-1.2\n%\xE2\xE3\xCF\xD3\n1 0 obj\n";
    writeValue(out, catalog);
    out += "\nendobj\ntrailer\n<</Root 1 0 R>>\n%%EOF\n";
    return out;
}

}  // namespace quillet
