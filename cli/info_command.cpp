/*
 * Writes the analysis of a PDF as one JSON object with the keys pages, fields, signatures,
 * repaired and xrefStream, in that order. The writer only formats, so each helper here pairs every
 * key with exactly one value and closes every array and object it opens; a missing pairing would
 * make the text invalid JSON.
 */
#include "cli/info_command.h"

#include "cli/json_writer.h"

namespace quillet {

namespace {

// One field as an object; each placement becomes a five-number array, page index then left, top,
// width and height, so readers of the report depend on that order.
void writeField(JsonWriter& json, const FormField& field) {
    json.beginObject();
    json.key("name");
    json.string(field.fullName);
    json.key("kind");
    json.string(fieldKindName(field.kind));
    json.key("value");
    json.string(field.value);
    json.key("options");
    json.beginArray();
    for (const auto& option : field.options) json.string(option);
    json.endArray();
    json.key("readOnly");
    json.boolean(field.readOnly);
    json.key("hidden");
    json.boolean(field.hidden);
    json.key("multiline");
    json.boolean(field.multiline);
    json.key("comb");
    json.boolean(field.comb);
    json.key("maxLen");
    // A field with no maximum length gets null, not 0, so that no limit and a limit of zero stay
    // apart.
    if (field.maxLen)
        json.number(static_cast<double>(*field.maxLen));
    else
        json.null();
    json.key("placements");
    json.beginArray();
    for (const auto& placement : field.placements) {
        json.beginArray();
        json.number(static_cast<double>(placement.pageIndex));
        json.number(placement.left);
        json.number(placement.top);
        json.number(placement.width);
        json.number(placement.height);
        json.endArray();
    }
    json.endArray();
    json.endObject();
}

// Writes the key even when the value is absent, so every signature object has the same keys.
void optionalString(JsonWriter& json, const char* key, const std::optional<std::string>& value) {
    json.key(key);
    if (value)
        json.string(*value);
    else
        json.null();
}

void writeSignature(JsonWriter& json, const DocumentSignature& signature) {
    json.beginObject();
    json.key("field");
    json.string(signature.fieldName);
    optionalString(json, "signer", signature.signer);
    optionalString(json, "time", signature.signingTime);
    json.key("subFilter");
    json.string(signature.subFilter);
    json.key("coversWholeFile");
    json.boolean(signature.coversWholeFile);
    json.key("docMdp");
    if (signature.docMdp)
        json.number(*signature.docMdp);
    else
        json.null();
    json.key("unreadable");
    json.beginArray();
    for (const auto& part : signature.unreadable) json.string(part);
    json.endArray();
    json.endObject();
}

}  // namespace

std::string infoJson(const DocumentAnalysis& analysis) {
    JsonWriter json;
    json.beginObject();
    json.key("pages");
    json.beginArray();
    // Each page is a two-number array, width then height, in the document's page order.
    for (const auto& size : analysis.pageSizes) {
        json.beginArray();
        json.number(size.width);
        json.number(size.height);
        json.endArray();
    }
    json.endArray();
    json.key("fields");
    json.beginArray();
    for (const auto& field : analysis.fields) writeField(json, field);
    json.endArray();
    json.key("signatures");
    json.beginArray();
    for (const auto& signature : analysis.signatures.signatures) writeSignature(json, signature);
    json.endArray();
    json.key("repaired");
    json.boolean(analysis.repaired);
    json.key("xrefStream");
    json.boolean(analysis.usesXrefStream);
    json.endObject();
    return json.text();
}

}  // namespace quillet
