/*
 * Tests the NRBF reader, writer and collection helpers in memory. Graphs built through NewClass,
 * NewArray and the Make helpers go through Write and Read, then are compared by value, by pointer
 * identity and by the bytes of a second Write. Bytes spells out records by hand where a test needs
 * an exact layout, valid or damaged. Damaged input must end in a FormatError, whose text is
 * matched in part for the hand-made cases.
 */
#include "engine/serialization/Nrbf.h"
#include "engine/serialization/NrbfCollections.h"
#include "tests/engine/serialization/SaveSample.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace engine::nrbf;

// Builds streams record by record for the hand-made cases.
struct Bytes {
    // Calls append in stream order and return the same object for chaining. Nothing is validated,
    // which lets the tests state false lengths and ids.
    std::vector<uint8_t> b;
    Bytes& u8(uint8_t v) { b.push_back(v); return *this; }
    Bytes& i32(int32_t v) {
        // Lowest byte first; the cast to unsigned makes the shifts work on the plain bit pattern,
        // so -1 becomes four 0xFF bytes.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& str(const std::string& s) {
        size_t n = s.size();
        // Length in groups of 7 bits, lowest first, with the high bit set while more follow: 200
        // becomes 0xC8 0x01. The loop runs at least once, so an empty string still gets its zero
        // length byte.
        do { uint8_t x = n & 0x7F; n >>= 7; if (n) x |= 0x80; b.push_back(x); } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, the root's id, a header id of -1, then version 1.0: 17 bytes in all.
    Bytes& header(int32_t root) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
};

// Throws if the value holds something else. The reference points into the graph, which must
// outlive it.
const ClassObject& AsClass(const Value& v) { return *std::get<ClassObject*>(v); }
const ArrayObject& AsArray(const Value& v) { return *std::get<ArrayObject*>(v); }

TEST(Nrbf, RoundTripKeepsValuesSharingAndCycles) {
    Graph g;
    ClassObject& inner = g.NewClass("Demo.Point", "Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", true);
    inner.Add("X", int16_t{-3}).Add("Y", uint16_t{65535});
    ClassObject& shared = g.NewClass("Demo.Node", "Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // The object is its own member, so neither writer nor reader can finish it before referring to
    // it.
    shared.Add("Self", &shared).Add("Name", std::string("nœud"));
    ClassObject& root = g.NewClass("Demo.Everything", "Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    root.Add("B", true).Add("U8", uint8_t{200}).Add("S8", int8_t{-100}).Add("I32", int32_t{-123456})
        .Add("U32", uint32_t{4000000000u}).Add("I64", int64_t{-1} << 40).Add("U64", ~uint64_t{0})
        .Add("F", 0.1f).Add("D", -1e300).Add("C", Char{U'\U0001F600'}).Add("M", Decimal{"-79228162514264337593543950335"})
        .Add("T", TimeSpan{-5}).Add("W", DateTime::From(638000000000000000LL, 2)).Add("S", std::string(""))
        .Add("N", Null{}, TypeSpec::Class("Demo.Node", "Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"))
        .Add("P", &inner).Add("Ref1", &shared).Add("Ref2", &shared).Add("Any", double{2.5}, TypeSpec::Object());
    // Null runs of different lengths: one, three, and the 300 added below, which exceed what a run
    // record with a one-byte count can hold.
    std::vector<Value> objects{Null{}, std::string("a"), Null{}, Null{}, Null{}, &shared};
    for (int i = 0; i < 300; ++i) objects.emplace_back(Null{});
    root.Add("Objects", &g.NewArray(TypeSpec::Object(), objects));
    root.Add("Strings", &g.NewArray(TypeSpec::String(), {std::string("x"), Null{}, std::string("y")}));
    ArrayObject& grid = g.NewArray(TypeSpec::Primitive(PrimitiveType::Int32), {1, 2, 3, 4, 5, 6});
    // Elements stay in one flat list; the lengths must multiply to its size, here 2 * 3 = 6.
    grid.lengths = {2, 3};
    root.Add("Grid", &grid);
    ArrayObject& row = g.NewArray(TypeSpec::Primitive(PrimitiveType::Byte), {uint8_t{9}});
    root.Add("Jagged", &g.NewArray(TypeSpec::PrimitiveArray(PrimitiveType::Byte), {&row, Null{}}));
    g.root = &root;

    auto bytes = Write(g);
    Graph r = Read(bytes);
    const ClassObject& rr = AsClass(r.root);
    EXPECT_EQ(rr.typeName, "Demo.Everything");
    EXPECT_EQ(rr.libraryName, "Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    ASSERT_EQ(rr.members.size(), root.members.size());
    // The first 14 members, B to S, are plain values. Later ones include pointers, which differ
    // between the two graphs and are checked one by one.
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(rr.members[i].value, root.members[i].value) << rr.members[i].name;
    EXPECT_TRUE(std::holds_alternative<Null>(rr.Get("N")));
    const ClassObject& p = AsClass(rr.Get("P"));
    EXPECT_TRUE(p.isValueType);
    EXPECT_EQ(p.Get("Y"), Value{uint16_t{65535}});
    const ClassObject* node = std::get<ClassObject*>(rr.Get("Ref1"));
    // Compares addresses: both members must lead to one object, not to two equal copies.
    EXPECT_EQ(node, std::get<ClassObject*>(rr.Get("Ref2")));
    EXPECT_EQ(node, std::get<ClassObject*>(node->Get("Self")));
    EXPECT_EQ(rr.Get("Any"), Value{2.5});
    const ArrayObject& objs = AsArray(rr.Get("Objects"));
    ASSERT_EQ(objs.elements.size(), objects.size());
    EXPECT_EQ(objs.elements[1], Value{std::string("a")});
    EXPECT_EQ(std::get<ClassObject*>(objs.elements[5]), node);
    EXPECT_TRUE(std::holds_alternative<Null>(objs.elements.back()));
    EXPECT_EQ(AsArray(rr.Get("Strings")).elements[2], Value{std::string("y")});
    const ArrayObject& rg = AsArray(rr.Get("Grid"));
    EXPECT_EQ(rg.lengths, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(rg.elements[5], Value{int32_t{6}});
    const ArrayObject& jag = AsArray(rr.Get("Jagged"));
    EXPECT_EQ(AsArray(jag.elements[0]).elements[0], Value{uint8_t{9}});
    // Writing what was read gives the same stream.
    EXPECT_EQ(Write(r), bytes);
}

TEST(Nrbf, HandMadeStreamWithReuseForwardReferencesAndLateLibrary) {
    // Root 1 is a system map whose value class's library is declared between records; the map
    // refers forward to its pair array, the pairs are inline structs with negative ids, the second
    // pair reuses the first one's metadata, a string is shared by reference, and the untyped
    // class record carries its primitives as typed member records.
    const std::string pair = "System.Collections.Generic.KeyValuePair`2[[System.String],[V]]";
    Bytes s;
    s.header(1);
    // Four member names are followed by four type codes (0 primitive, 3 system class), then the
    // details for each in the same order, and only then the values.
    s.u8(4).i32(1).str("System.Collections.Generic.Dictionary`2[[System.String],[V]]").i32(4)
        .str("Version").str("Comparer").str("HashSize").str("KeyValuePairs")
        .u8(0).u8(3).u8(0).u8(3).u8(8).str("Cmp").u8(8).str(pair + "[]")
        .i32(2).u8(9).i32(5).i32(3).u8(9).i32(3);                  // forward references to 5 and 3
    s.u8(7).i32(3).u8(0).i32(1).i32(2).u8(3).str(pair);          // BinaryArray of 2 structs
    // Comes where the first element is expected, yet must not count as one of the two.
    s.u8(12).i32(7).str("Game");                                 // library declared inside the array
    // The key is a new string with id 10; the value refers to object 20, which is defined only
    // after the array and the comparer.
    s.u8(4).i32(-4).str(pair).i32(2).str("key").str("value").u8(1).u8(4).str("V").i32(7)
        .u8(6).i32(10).str("k1").u8(9).i32(20);
    // Only an id and the id of the earlier class precede the values; names and types come from -4.
    s.u8(1).i32(-6).i32(-4).u8(9).i32(10).u8(9).i32(21);          // reuses -4's metadata and string 10
    s.u8(4).i32(5).str("Cmp").i32(0);
    // No type codes here, so each value is a full record: 8, 8, 77 is a typed primitive of type
    // Int32 with the value 77.
    s.u8(3).i32(20).str("V").i32(2).str("N").str("S").i32(7)     // untyped members
        .u8(8).u8(8).i32(77).u8(6).i32(22).str("text");
    // Reuses 20's layout, including its lack of types, so the values are again full records: Int32
    // -1 and a null.
    s.u8(1).i32(21).i32(20).u8(8).u8(8).i32(-1).u8(10);
    s.u8(11);

    Graph g = Read(s.b);
    const ClassObject& map = AsClass(g.root);
    ASSERT_TRUE(IsDictionary(map));
    auto entries = DictionaryEntries(map);
    ASSERT_EQ(entries.size(), 2u);
    // The second key refers to the first one's string: both hold one shared string.
    EXPECT_EQ(*StringOf(entries[0].first), "k1");
    EXPECT_EQ(entries[0].first, entries[1].first);
    const ClassObject& v1 = AsClass(entries[0].second);
    const ClassObject& v2 = AsClass(entries[1].second);
    EXPECT_EQ(v1.libraryName, "Game");
    EXPECT_EQ(v1.Get("N"), Value{int32_t{77}});
    EXPECT_EQ(v1.Get("S"), Value{std::string("text")});
    EXPECT_EQ(v2.Get("N"), Value{int32_t{-1}});
    EXPECT_TRUE(std::holds_alternative<Null>(v2.Get("S")));
    // Get throws for an unknown member, while Find returns null.
    EXPECT_THROW(v2.Get("Missing"), FormatError);
}

TEST(Nrbf, EmptyMapWithoutPairsAndListItems) {
    Graph g;
    ClassObject& root = g.NewClass("R", "L");
    root.Add("Map", &MakeDictionary(g, TypeRef::Of(PrimitiveType::Int32), TypeRef::String(), {}));
    root.Add("List", &MakeList(g, TypeRef::String(), {std::string("a"), Null{}, std::string("c")}));
    g.root = &root;
    Graph r = Read(Write(g));
    const ClassObject& map = AsClass(AsClass(r.root).Get("Map"));
    // An empty map has no pairs member at all, so the helpers must take its absence as "no
    // entries" and still recognise a map.
    EXPECT_EQ(map.Find("KeyValuePairs"), nullptr);
    EXPECT_TRUE(IsDictionary(map));
    EXPECT_TRUE(DictionaryEntries(map).empty());
    auto items = ListItems(AsClass(AsClass(r.root).Get("List")));
    // Counts items, the null in the middle included, and not the slots of the backing array.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], Value{std::string("c")});
}

TEST(Nrbf, CollectionSizesFollowDotNetGrowth) {
    // Sizes follow repeated growth, not the smallest prime that fits: a full table of 7 doubles to
    // 14 and takes the next prime, so 8 entries give 17, not 11.
    const std::pair<size_t, int32_t> hash[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {8, 17}, {18, 37}, {38, 89}, {500, 919}};
    for (auto [n, size] : hash) EXPECT_EQ(DictionaryHashSize(n), size) << n;
    // Capacity starts at 4 and doubles, so 100 items pass through 64 to 128.
    const std::pair<size_t, int32_t> list[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {100, 128}};
    for (auto [n, cap] : list) EXPECT_EQ(ListCapacity(n), cap) << n;
    EXPECT_EQ(GenericTypeName("System.Collections.Generic.List`1", {TypeRef{"MotoData", "G, Version=1.0.0.0"}}),
              "System.Collections.Generic.List`1[[MotoData, G, Version=1.0.0.0]]");
}

TEST(Nrbf, ZeroTailAfterEndIsIgnored) {
    auto bytes = Write(rrtest::BuildSaveGraph(rrtest::PeerSample()));
    for (size_t tail : {0u, 1u, 5000u}) {
        auto padded = bytes;
        padded.resize(bytes.size() + tail, 0);
        // The rewritten stream has no tail, so it equals the unpadded bytes for each length.
        EXPECT_EQ(Write(Read(padded)), bytes) << tail;
    }
}

TEST(Nrbf, WriterRejectsValuesThatDoNotFitTheirType) {
    Graph g;
    ClassObject& root = g.NewClass("R", "L");
    // Add accepts the mismatch between the string and the declared Int32; it is Write that must
    // refuse it.
    root.Add("X", std::string("text"), TypeSpec::Primitive(PrimitiveType::Int32));
    g.root = &root;
    EXPECT_THROW(Write(g), std::invalid_argument);
    // The root has to be an object; a bare number is refused too.
    g.root = int32_t{5};
    EXPECT_THROW(Write(g), std::invalid_argument);
}

TEST(Nrbf, DamagedStreamsThrowClearErrors) {
    // Starts a root class named C with a chosen member count and stops there, so each case can
    // append its own names, types and values.
    auto classOf = [](int32_t members) {
        Bytes s;
        s.header(1).u8(4).i32(1).str("C").i32(members);
        return s;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Only a part of the error text, found by substring search.
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "stream ends inside the header"});
    // The chain returns a reference into a temporary; the bytes are copied into the case before
    // that temporary dies.
    cases.push_back({"not a header", Bytes{}.u8(5).b, "no serialization header"});
    cases.push_back({"version 2", Bytes{}.u8(0).i32(1).i32(-1).i32(2).i32(0).b, "unsupported format version"});
    cases.push_back({"no end", Bytes{}.header(1).b, "stream ends inside a record"});
    // The length bytes decode to 16777215, but no characters follow.
    cases.push_back({"huge string", Bytes{}.header(1).u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).b,
                     "stream ends inside a string"});
    // Five bytes that all promise another one, more than a 32-bit length can need.
    cases.push_back({"6-byte length", Bytes{}.header(1).u8(6).i32(1).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).b,
                     "string length"});
    cases.push_back({"huge member count", classOf(0x7FFFFFFF).b, "member count"});
    cases.push_back({"negative member count", classOf(-1).b, "member count"});
    // Claims 2147483647 Int32 elements in a stream of a few dozen bytes, so the count cannot be
    // trusted for an allocation.
    cases.push_back({"huge primitive array", Bytes{}.header(1).u8(15).i32(1).i32(0x7FFFFFFF).u8(8).b,
                     "stream ends inside an array"});
    // The array has 3 slots and the run covers 4.
    cases.push_back({"null run past end", Bytes{}.header(1).u8(16).i32(1).i32(3).u8(13).u8(4).u8(11).b,
                     "null run past the end"});
    // Here the run fits the array exactly, so the check for overrun does not help; a separate
    // limit has to stop a few bytes from demanding two billion slots.
    cases.push_back({"null flood", Bytes{}.header(1).u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).b,
                     "too many null"});
    // References may point forward, so an undefined id can be told from a late one only when the
    // stream has ended.
    cases.push_back({"undefined reference", Bytes{}.header(1).u8(16).i32(1).i32(1).u8(9).i32(99).u8(11).b,
                     "reference to undefined object 99"});
    cases.push_back({"missing root", Bytes{}.header(7).u8(6).i32(1).str("s").u8(11).b, "root object 7 is missing"});
    cases.push_back({"duplicate id", Bytes{}.header(1).u8(6).i32(1).str("a").u8(6).i32(1).str("b").u8(11).b,
                     "object id 1 used twice"});
    cases.push_back({"undefined metadata", Bytes{}.header(1).u8(1).i32(1).i32(42).u8(11).b, "undefined metadata 42"});
    cases.push_back({"undefined library", Bytes{}.header(1).u8(5).i32(1).str("C").i32(0).i32(9).u8(11).b,
                     "undefined library 9"});
    cases.push_back({"bad binary type", classOf(1).str("m").u8(9).b, "invalid binary type 9"});
    cases.push_back({"bad primitive", classOf(1).str("m").u8(0).u8(18).b, "invalid primitive type 18"});
    cases.push_back({"bad decimal", classOf(1).str("m").u8(0).u8(5).str("1e5").u8(11).b, "invalid Decimal"});
    // Type code 2 means an untyped value, so a record is expected where the end record stands.
    cases.push_back({"end inside object", classOf(1).str("m").u8(2).u8(11).b, "end record inside an object"});
    cases.push_back({"method call", Bytes{}.header(1).u8(21).b, "method call records"});
    cases.push_back({"unknown record", Bytes{}.header(1).u8(0x30).b, "unknown record type 48"});
    {
        // One class with long member names, then thousands of tiny records reusing it.
        Bytes s;
        // The array has 100000 slots, ample for the 5001 objects, so its length is not what stops
        // the read.
        s.header(1).u8(16).i32(1).i32(100000).u8(4).i32(2).str("C").i32(64);
        for (int i = 0; i < 64; ++i) s.str(std::string(1000, 'a') + std::to_string(i));
        for (int i = 0; i < 64; ++i) s.u8(0);
        for (int i = 0; i < 64; ++i) s.u8(1); // Boolean members
        for (int i = 0; i < 64; ++i) s.u8(1);
        for (int k = 0; k < 5000; ++k) {
            // Each object costs 73 bytes here but refers to about 64 KB of names; copying them for
            // all 5000 would take some 320 MB.
            s.u8(1).i32(3 + k).i32(2);
            for (int i = 0; i < 64; ++i) s.u8(1);
        }
        cases.push_back({"metadata amplification", s.b, "reused too often"});
    }
    cases.push_back({"stray reference", Bytes{}.header(1).u8(9).i32(1).b, "cannot stand alone"});
    {
        // Structs nested inline far beyond any real graph.
        Bytes s;
        s.header(1);
        // The only member of each class is an untyped value, and the next class record fills it,
        // which gives 5000 levels. A recursive reader needs a depth limit to refuse this before
        // its stack runs out.
        for (int i = 0; i < 5000; ++i) s.u8(4).i32(i + 1).str("C").i32(1).str("m").u8(2);
        cases.push_back({"deep nesting", s.b, "nested too deeply"});
    }
    for (const auto& c : cases) {
        try {
            // Only FormatError is caught, so any other exception leaves the loop and fails the
            // test.
            Read(c.bytes);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// Any damage gives a FormatError (or a valid graph), never another failure.
void ExpectCleanRead(const std::vector<uint8_t>& bytes, const std::string& what) {
    try {
        // Success is allowed because damage may hit plain data, such as a number, and leave a
        // valid graph.
        Graph g = Read(bytes);
        (void)g;
    } catch (const FormatError&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": " << e.what();
    }
}

TEST(Nrbf, EveryPrefixAndRandomFlipsReadCleanly) {
    auto bytes = Write(rrtest::BuildSaveGraph(rrtest::PeerSample()));
    // Stops one byte short of the full stream. The end record comes last, so every prefix lacks it
    // and must throw.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_THROW(Read(prefix), FormatError) << "prefix " << n;
    }
    // The fixed seed repeats the same damage on each run with the same standard library, so a
    // reported round can be reproduced.
    std::mt19937 rng(20240610);
    std::uniform_int_distribution<size_t> pos(0, bytes.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), count(1, 4);
    for (int round = 0; round < 3000; ++round) {
        auto damaged = bytes;
        // One to four bytes are replaced. A draw may repeat a position or the old value, so a
        // round can even leave the stream unchanged.
        for (int k = count(rng); k > 0; --k) damaged[pos(rng)] = static_cast<uint8_t>(byte(rng));
        ExpectCleanRead(damaged, "round " + std::to_string(round));
    }
}

} // namespace
