/*
 * Checks JSON reading and writing through declared field lists, the dynamic tree functions and the
 * number formatting. Row, Cell and Root declare their members once, and that list drives FromJson,
 * FromTree and ToJson alike. Together they cover scalars, enumerations, nested lists, optionals,
 * shared pointers and maps with integer keys. Failures are expected as JsonError, with the path of
 * the offending member in the message.
 */
#include "engine/core/NumberText.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::json;

namespace {

enum class Kind : int32_t { Light = 1, Heavy = 2, High = 3 };
// Registering names lets Kind be read from "High" as well as from 3. Plain has no such list and
// accepts numbers only. Writing produces the number in either case.
RR_JSON_ENUM_NAMES(Kind, {Kind::Light, "Light"}, {Kind::Heavy, "Heavy"}, {Kind::High, "High"})

enum class Plain : int32_t { A = 1 };

// The order of the field list is the order of the written members, so moving a line changes the
// output text.
struct Cell {
    std::vector<std::string> nodes;
    std::string normal;
    RR_JSON_FIELDS(s, v) {
        v("nodes", s.nodes);
        v("normal", s.normal);
    }
};

// Initializers matter here: a member absent from the input keeps the value it was constructed
// with. Kind{} is 0, which matches none of the named values.
struct Row {
    int32_t id = 0;
    std::string name;
    float weight = 0;
    bool on = false;
    int64_t big = 0;
    Kind kind{};
    Plain plain{};
    std::vector<int32_t> ints;
    std::vector<std::vector<int32_t>> grid;
    std::vector<Cell> cells;
    // An empty optional is written as null, and null reads back as empty.
    std::optional<Cell> cell;
    std::optional<std::string> note;
    // JSON keys are text, so integer keys are written in decimal and must parse completely as an
    // int32_t when read.
    std::map<std::string, std::map<int32_t, int32_t>> index;
    std::string derived; // set after loading, written only
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("weight", s.weight);
        v("on", s.on);
        v("big", s.big);
        v("kind", s.kind);
        v("plain", s.plain);
        v("ints", s.ints);
        v("grid", s.grid);
        v("cells", s.cells);
        v("cell", s.cell);
        v("note", s.note);
        v("index", s.index);
        // Present in the output, but a value found in the input is ignored, so loaded rows keep it
        // empty.
        v.WriteOnly("derived", s.derived);
    }
};

struct Root {
    // A null list element becomes a null pointer and is written back as null, so code walking the
    // rows has to expect one.
    std::vector<std::shared_ptr<Row>> rows;
    std::map<int32_t, std::string> byId;
    RR_JSON_FIELDS(s, v) {
        // "required" rejects both an absent member and an explicit null; byId may be left out.
        v("rows", s.rows, required);
        v("byId", s.byId);
    }
};

} // namespace

TEST(JsonRecords, FillsMembersByNameIgnoringUnknownOnesAndKeepingDefaultsForAbsentOnes) {
    // Members come in a different order than declared, and the unknown "zzz" holds nested values
    // that must be skipped whole. The value of "big" does not fit in 32 bits.
    auto row = FromJson<Row>(R"({"zzz":[1,{"a":2}],"name":"Bike","id":7,"weight":2.5,"on":true,
        "big":9000000000,"kind":2,"plain":1,"ints":[1,-2],"grid":[[1],[2,3]],
        "cells":[{"nodes":["a/b"],"normal":"n","extra":0}],"cell":null,"note":"x",
        "index":{"id":{"12":0,"-3":1}},"derived":"ignored"})");
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.name, "Bike");
    EXPECT_EQ(row.weight, 2.5f);
    EXPECT_TRUE(row.on);
    EXPECT_EQ(row.big, 9000000000LL);
    EXPECT_EQ(row.kind, Kind::Heavy);
    EXPECT_EQ(row.plain, Plain::A);
    EXPECT_EQ(row.ints, (std::vector<int32_t>{1, -2}));
    EXPECT_EQ(row.grid, (std::vector<std::vector<int32_t>>{{1}, {2, 3}}));
    ASSERT_EQ(row.cells.size(), 1u);
    EXPECT_EQ(row.cells[0].nodes, std::vector<std::string>{"a/b"});
    EXPECT_FALSE(row.cell.has_value());
    EXPECT_EQ(row.note, "x");
    // The map orders its keys as numbers, so -3 comes before 12 although the text has them the
    // other way round.
    EXPECT_EQ(row.index.at("id"), (std::map<int32_t, int32_t>{{-3, 1}, {12, 0}}));
    EXPECT_EQ(row.derived, "");

    auto empty = FromJson<Row>("{}");
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.name, "");
    EXPECT_FALSE(empty.on);
    EXPECT_TRUE(empty.ints.empty());
    EXPECT_FALSE(empty.cell.has_value());
    EXPECT_FALSE(empty.note.has_value());
}

TEST(JsonRecords, ReadsEnumerationsFromNamesAndIntegralFloatsAsIntegers) {
    // 3.0 has no fractional part and is accepted as an integer; the error cases further down show
    // 1.5 being refused.
    auto row = FromJson<Row>(R"({"kind":"High","id":3.0})");
    EXPECT_EQ(row.kind, Kind::High);
    EXPECT_EQ(row.id, 3);
    // The same reading works on a dynamic tree.
    auto fromTree = FromTree<Row>(ParseTree(R"({"kind":"Light","index":{"id":{"4":2}},"cell":{"normal":"m"}})"));
    EXPECT_EQ(fromTree.kind, Kind::Light);
    EXPECT_EQ(fromTree.index.at("id").at(4), 2);
    EXPECT_EQ(fromTree.cell->normal, "m");
}

TEST(JsonRecords, WrongTypesAndMalformedTextThrowNamingTheMember) {
    struct Case { const char* text; const char* fragment; };
    // Paths join members with dots and list positions with brackets, as in 'rows[0].grid[1][0]'.
    // The limits are probed just outside: 2147483648 is one above the int32_t maximum, and 1e300
    // is a valid double too large for a float. The last entry holds a byte that cannot occur in
    // UTF-8, which counts as malformed text.
    const Case cases[] = {
        {R"({"rows":[{"id":"seven"}]})", "'rows[0].id': expected an integer, found string"},
        {R"({"rows":[{"id":2147483648}]})", "'rows[0].id': number 2147483648 is out of range"},
        {R"({"rows":[{"id":1.5}]})", "'rows[0].id': expected an integer"},
        {R"({"rows":[{"name":5}]})", "'rows[0].name': expected text, found number"},
        {R"({"rows":[{"on":1}]})", "'rows[0].on': expected a boolean"},
        {R"({"rows":[{"weight":1e300}]})", "'rows[0].weight': number"},
        {R"({"rows":[{"kind":"Huge"}]})", "'rows[0].kind': 'Huge' is not a value"},
        {R"({"rows":[{"plain":"A"}]})", "'rows[0].plain': expected an enumeration number"},
        {R"({"rows":[{"ints":{}}]})", "'rows[0].ints': expected a list, found object"},
        {R"({"rows":[{"grid":[[1],["x"]]}]})", "'rows[0].grid[1][0]': expected an integer"},
        {R"({"rows":[{"cells":[3]}]})", "'rows[0].cells[0]': expected an object, found number"},
        {R"({"rows":[{"index":{"id":{"1x":0}}}]})", "'rows[0].index.id.1x': key '1x' is not a decimal integer"},
        {R"({"rows":[],"byId":{"99999999999":"a"}})", "'byId.99999999999': key '99999999999' is out of range"},
        {R"({"rows":[],"byId":{"":"a"}})", "is not a decimal integer"},
        {R"({"byId":{}})", "'rows': required member is missing"},
        {R"({"rows":null})", "'rows': required member is missing"},
        {R"([1,2])", "JSON root: expected an object, found array"},
        {R"({"rows":[{"id":1},)", "malformed JSON"},
        {"", "malformed JSON"},
        {"{\"rows\":[{\"name\":\"\xff\"}]}", "malformed JSON"},
    };
    for (const auto& c : cases) {
        try {
            FromJson<Root>(c.text);
            // ADD_FAILURE records the failure without throwing, so the handler below does not hide
            // it. An exception of another type would escape and fail the test.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(JsonRecords, RefusesTooDeepNestingWithoutCrashing) {
    // Deep enough that a parser recursing once per bracket could exhaust the stack, so the depth
    // has to be refused with an error. The tree reader and the typed reader are both tried.
    std::string deep(100000, '[');
    EXPECT_THROW(ParseTree(deep), JsonError);
    EXPECT_THROW(FromJson<std::vector<int32_t>>(deep + std::string(100000, ']')), JsonError);
    // Brackets inside strings do not count.
    auto tree = ParseTree("{\"a\":\"" + std::string(1000, '[') + "\\\"\"}");
    // 1000 brackets plus one escaped quote make 1001 characters. The escape matters: a depth scan
    // that took the quote for the end of the string would lose track of where it is.
    EXPECT_EQ(tree["a"].get<std::string>().size(), 1001u);
}

TEST(JsonRecords, WritesRecordsInDeclaredOrderAndReadsThemBack) {
    Root root;
    auto row = std::make_shared<Row>();
    row->id = 2;
    row->name = "M2";
    row->weight = 0.1f;
    row->kind = Kind::Light;
    row->grid = {{1, 2}};
    row->cell = Cell{{"n"}, "mat"};
    row->index["id"][5] = 0;
    row->derived = "link";
    root.rows = {row, nullptr};
    root.byId[-4] = "x";

    std::string text = ToJson(root);
    // The weight appears as 0.1, the short text that reads back to the same float, and not as the
    // longer expansion of its double value. The unset note is written as null.
    EXPECT_EQ(text,
              R"({"rows":[{"id":2,"name":"M2","weight":0.1,"on":false,"big":0,"kind":1,"plain":0,"ints":[],)"
              R"("grid":[[1,2]],"cells":[],"cell":{"nodes":["n"],"normal":"mat"},"note":null,)"
              R"("index":{"id":{"5":0}},"derived":"link"},null],"byId":{"-4":"x"}})");

    auto back = FromJson<Root>(text);
    ASSERT_EQ(back.rows.size(), 2u);
    // The null row keeps its place in the list, so positions survive the round trip.
    EXPECT_EQ(back.rows[1], nullptr);
    EXPECT_EQ(back.rows[0]->weight, 0.1f);
    EXPECT_EQ(back.rows[0]->cell->normal, "mat");
    EXPECT_EQ(back.rows[0]->index.at("id").at(5), 0);
    EXPECT_EQ(back.rows[0]->derived, ""); // written only
    EXPECT_EQ(back.byId.at(-4), "x");
    EXPECT_NE(ToJson(root, 2).find("\n  \"rows\": ["), std::string::npos);
}

TEST(JsonTree, KeepsMemberOrderAndGivesTheTextFormOfMembers) {
    OrderedJson message;
    message["type"] = 21;
    message["msg"] = "hello \"there\"\n";
    message["data"]["zeta"] = 1;
    message["data"]["alpha"] = 0.5;
    // Members stay in insertion order: a sorted object would put "alpha" before "zeta" and "data"
    // first.
    EXPECT_EQ(Dump(message), R"({"type":21,"msg":"hello \"there\"\n","data":{"zeta":1,"alpha":0.5}})");

    auto tree = ParseTree(R"({"type":5,"msg":"text","f":1.25,"b":true,"o":{"x":[1]},"n":null})");
    EXPECT_EQ(TextOf(tree, "type"), "5");
    EXPECT_EQ(TextOf(tree, "msg"), "text");
    EXPECT_EQ(TextOf(tree, "f"), "1.25");
    // Booleans give capitalized text here, unlike the lower-case true of JSON. A null member, an
    // absent one and a root that is not an object all give no value.
    EXPECT_EQ(TextOf(tree, "b"), "True");
    EXPECT_EQ(TextOf(tree, "o"), R"({"x":[1]})");
    EXPECT_EQ(TextOf(tree, "n"), std::nullopt);
    EXPECT_EQ(TextOf(tree, "absent"), std::nullopt);
    EXPECT_EQ(TextOf(ParseTree("[1]"), "type"), std::nullopt);

    OrderedJson bad;
    bad["s"] = std::string("a\xff");
    // Writing tolerates the invalid byte that makes parsing fail, so dumping such text does not
    // throw.
    EXPECT_NO_THROW(Dump(bad));
}

TEST(NumberText, FormatsLikeTheRuntimeDefault) {
    struct Case { float value; const char* text; };
    // Size alone does not select the exponent form: 16777216 needs all eight digits and stays
    // plain, while the smaller 1e7 has one significant digit and becomes 1E+07. On the small side
    // the change falls between 0.0001 and 1.5E-05. Exponents have a sign and at least two digits.
    const Case cases[] = {{0.0f, "0"}, {3.0f, "3"}, {0.1f, "0.1"}, {-2.5f, "-2.5"}, {1234567.0f, "1234567"},
                          {16777216.0f, "16777216"}, {1e7f, "1E+07"}, {0.0001f, "0.0001"}, {1.5e-5f, "1.5E-05"},
                          {3.4028235e38f, "3.4028235E+38"}};
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
    EXPECT_EQ(FormatDouble(1e14), "100000000000000");
    // Doubles with a single significant digit switch later than floats, between 1e14 and 1e15.
    EXPECT_EQ(FormatDouble(1e15), "1E+15");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
}
