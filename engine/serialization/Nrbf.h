#pragma once
// MS-NRBF: the .NET binary object-graph format (BinaryFormatter streams).
//
// The reader turns a stream into a small object model (class instances, arrays, strings,
// primitives and null); the writer turns such a graph back into the records the .NET
// BinaryFormatter writes for the same graph, in the same order and with the same ids.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// A stream that cannot be read: damaged, truncated, or using something outside the format.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Primitives that have no C++ counterpart of their own.
struct Char {
    char32_t value = 0; // a Unicode code point, stored as UTF-8
    bool operator==(const Char&) const = default;
};
struct Decimal {
    std::string text; // invariant decimal text: optional '-', digits, optional '.' and digits
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    int64_t ticks = 0; // 100 ns units
    bool operator==(const TimeSpan&) const = default;
};
struct DateTime {
    uint64_t raw = 0; // low 62 bits: ticks; top 2 bits: kind (0 unspecified, 1 UTC, 2 local)
    int64_t Ticks() const { return static_cast<int64_t>(raw & 0x3FFFFFFFFFFFFFFFull); }
    int Kind() const { return static_cast<int>(raw >> 62); }
    static DateTime From(int64_t ticks, int kind) {
        return {(static_cast<uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFull) | (static_cast<uint64_t>(kind & 3) << 62)};
    }
    bool operator==(const DateTime&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

struct ClassObject;
struct ArrayObject;

// A string object that several places share, as one .NET string instance: the writer writes
// it once and refers to it afterwards. The reader gives every string as a plain std::string.
struct SharedString {
    std::shared_ptr<const std::string> text;
    static SharedString Of(std::string s) { return {std::make_shared<const std::string>(std::move(s))}; }
    bool operator==(const SharedString& o) const { return text == o.text; }
};

// One value of a member or an array element. Objects are owned by their Graph.
using Value = std::variant<Null, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t,
                           float, double, Char, Decimal, TimeSpan, DateTime, std::string, ClassObject*, ArrayObject*,
                           SharedString>;

// The text of a string value (plain or shared), or null for any other value.
const std::string* StringOf(const Value& value);

// The primitive type of a value, or nothing for null, strings and objects.
std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value);
const char* PrimitiveTypeName(PrimitiveType type); // "Int32", ...

// The declared type of a member or of an array's elements, as the stream describes it.
struct TypeSpec {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32; // for Primitive and PrimitiveArray
    std::string className;                          // for SystemClass and Class
    std::string libraryName;                        // for Class

    static TypeSpec Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeSpec String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static TypeSpec Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static TypeSpec SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}}; }
    static TypeSpec Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }
    static TypeSpec PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static TypeSpec StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
    static TypeSpec ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }

    bool IsArrayType() const; // the type itself is an array type (elements of a jagged array)
    bool operator==(const TypeSpec&) const = default;
};

struct Member {
    std::string name;
    Value value;
    // The member's declared type. Without it the writer takes the type of the value, as .NET
    // does for a field whose declared type is the value's own type.
    std::optional<TypeSpec> type;
};

// An instance of a class (or a struct when isValueType: written inline where it is used).
struct ClassObject {
    std::string typeName;
    std::string libraryName; // empty for the system library (mscorlib)
    bool isValueType = false;
    std::vector<Member> members;

    const Value* Find(std::string_view name) const;
    Value* Find(std::string_view name);
    // The member's value; throws FormatError naming the member when there is none.
    const Value& Get(std::string_view name) const;
    ClassObject& Add(std::string name, Value value, std::optional<TypeSpec> type = std::nullopt);
};

struct ArrayObject {
    TypeSpec elementType;
    std::vector<int32_t> lengths{0};    // one per dimension
    std::vector<int32_t> lowerBounds;   // empty, or one per dimension
    std::vector<Value> elements;        // row-major
    BinaryArrayType arrayType = BinaryArrayType::Single; // as read; the writer derives its own

    int32_t Rank() const { return static_cast<int32_t>(lengths.size()); }
};

// An object graph: owns every object; the root is what the stream's header names.
class Graph {
public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    Value root;

    ClassObject& NewClass(std::string typeName, std::string libraryName = {}, bool isValueType = false);
    ArrayObject& NewArray(TypeSpec elementType, std::vector<Value> elements = {});
    // One shared instance per type name, for objects that .NET keeps as singletons (the
    // default equality comparers): every map with the same comparer refers to one object.
    ClassObject& Singleton(const std::string& typeName);
    // One shared empty array per element type, as .NET's empty lists share theirs.
    ArrayObject& SharedEmptyArray(const TypeSpec& elementType);

    size_t ClassCount() const { return classes_.size(); }
    size_t ArrayCount() const { return arrays_.size(); }

private:
    std::deque<std::unique_ptr<ClassObject>> classes_;
    std::deque<std::unique_ptr<ArrayObject>> arrays_;
    std::map<std::string, ClassObject*> singletons_;
    std::map<std::string, ArrayObject*> emptyArrays_;
};

struct ReaderOptions {
    size_t maxDepth = 256;           // nesting of inline records
    size_t maxNullElements = 1u << 20; // array elements given by null runs, in the whole stream
};

// Reads one stream from the start of the bytes; whatever follows the end record is ignored.
// Throws FormatError for anything damaged; never reads outside the bytes.
Graph Read(std::span<const uint8_t> bytes, const ReaderOptions& options = {});

// Writes the graph as BinaryFormatter would (no trailing bytes). Throws std::invalid_argument
// for a graph that cannot be written (a value that does not fit its declared type, ...).
std::vector<uint8_t> Write(const Graph& graph);

} // namespace engine::nrbf
