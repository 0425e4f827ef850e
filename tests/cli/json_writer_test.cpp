#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quillet;

TEST(JsonWriter, NestingEscapesAndNumbers) {
    JsonWriter json;
    json.beginObject();
    json.key("a");
    json.beginArray();
    json.number(612);
    json.number(0.1);
    json.number(-0.0);
    json.number(std::numeric_limits<double>::infinity());
    json.endArray();
    json.key("s\"");
    json.string("line\nbreak \\ \x01 \xC3\xA9");
    json.key("e");
    json.beginArray();
    json.endArray();
    json.key("b");
    json.boolean(false);
    json.endObject();
    EXPECT_EQ(
        json.text(),
        "{\"a\":[612,0.1,0,null],\"s\\\"\":\"line\\nbreak \\\\ \\u0001 \xC3\xA9\",\"e\":[],\"b\":false}");
}
