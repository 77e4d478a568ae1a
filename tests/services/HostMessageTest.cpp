/*
 * Checks ParseHostMessage with two tables: texts it accepts, with the expected type and msg, and
 * texts it must refuse with a non-empty error.
 */
#include "services/HostMessage.h"

#include <gtest/gtest.h>

using namespace game;

TEST(HostMessage, TypeMayBeANumberOrNumericText) {
    struct Case { const char* text; int type; const char* msg; };
    // Blanks around a numeric type are ignored. A msg that is no string is kept as its JSON text,
    // and null becomes an empty string.
    const Case cases[] = {
        {R"({"type":7,"msg":"1"})", 7, "1"},
        {R"({"type":"7","msg":"1"})", 7, "1"},
        {R"({"msg":"x","type":" 8 "})", 8, "x"},
        {R"({"type":-3,"msg":""})", -3, ""},
        {R"({"type":4,"msg":null})", 4, ""},
        {R"({"type":0,"msg":12})", 0, "12"},
        {R"({"type":2,"msg":{"a":1}})", 2, R"({"a":1})"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto m = ParseHostMessage(c.text, &error);
        ASSERT_TRUE(m) << c.text << " " << error;
        EXPECT_EQ(m->type, c.type) << c.text;
        EXPECT_EQ(m->msg, c.msg) << c.text;
    }
}

TEST(HostMessage, MalformedTextsAreRejected) {
    // A null msg is accepted above, but a missing one is refused here. 3000000000 exceeds the
    // 32-bit limit of 2147483647, and \xff is not valid UTF-8.
    const char* cases[] = {
        "",  "not json", R"({"type":7)", "[7,\"1\"]", "\"7\"", R"({"msg":"1"})", R"({"type":7})",
        R"({"type":"seven","msg":"1"})", R"({"type":7.5,"msg":"1"})", R"({"type":true,"msg":"1"})",
        R"({"type":null,"msg":"1"})", R"({"type":"+-7","msg":"1"})", R"({"type":3000000000,"msg":"1"})",
        R"({"type":[7],"msg":"1"})", "{\"type\":7,\"msg\":\"\xff\"}",
    };
    for (const char* c : cases) {
        std::string error;
        EXPECT_FALSE(ParseHostMessage(c, &error)) << c;
        EXPECT_FALSE(error.empty()) << c;
    }
}
