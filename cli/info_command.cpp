#include "cli/info_command.h"

#include "cli/json_writer.h"

namespace quillet {

namespace {

void writeField(JsonWriter& json, const FormField& field) {
    json.beginObject();
    json.member("name", field.fullName);
    json.member("kind", fieldKindName(field.kind));
    json.member("value", field.value);
    json.member("options", field.options);
    json.member("readOnly", field.readOnly);
    json.member("hidden", field.hidden);
    json.member("multiline", field.multiline);
    json.member("comb", field.comb);
    json.member("maxLen", field.maxLen);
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

void writeSignature(JsonWriter& json, const DocumentSignature& signature) {
    json.beginObject();
    json.member("field", signature.fieldName);
    json.member("signer", signature.signer);
    json.member("time", signature.signingTime);
    json.member("subFilter", signature.subFilter);
    json.member("coversWholeFile", signature.coversWholeFile);
    json.member("docMdp", signature.docMdp);
    json.member("unreadable", signature.unreadable);
    json.endObject();
}

}  // namespace

std::string infoJson(const DocumentAnalysis& analysis) {
    JsonWriter json;
    json.beginObject();
    json.key("pages");
    json.beginArray();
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
    json.member("repaired", analysis.repaired);
    json.member("xrefStream", analysis.usesXrefStream);
    json.endObject();
    return json.text();
}

}  // namespace quillet
