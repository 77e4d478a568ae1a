#include "engine/serialization/NrbfCollections.h"

#include "engine/serialization/NrbfDetail.h"

namespace engine::nrbf {
namespace {

constexpr int32_t kPrimes[] = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
    1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591,
    17519, 21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437,
    187751, 225307, 270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(int64_t n) {
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

// The smallest bucket count .NET's hash helpers pick for at least `min` entries.
int64_t GetPrime(int64_t min) {
    for (int32_t p : kPrimes)
        if (p >= min) return p;
    for (int64_t i = min | 1; i < 0x7FFFFFFF; i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

std::optional<PrimitiveType> PrimitiveNamed(std::string_view name) {
    if (!name.starts_with("System.")) return std::nullopt;
    name.remove_prefix(7);
    for (uint8_t c = 1; c <= 16; ++c) {
        if (!detail::IsKnownPrimitive(c)) continue;
        auto p = static_cast<PrimitiveType>(c);
        if (name == PrimitiveTypeName(p)) return p;
    }
    return std::nullopt;
}

Value ZeroOf(PrimitiveType p) {
    switch (p) {
    case PrimitiveType::Boolean: return false;
    case PrimitiveType::Byte: return uint8_t{0};
    case PrimitiveType::SByte: return int8_t{0};
    case PrimitiveType::Int16: return int16_t{0};
    case PrimitiveType::UInt16: return uint16_t{0};
    case PrimitiveType::Int32: return int32_t{0};
    case PrimitiveType::UInt32: return uint32_t{0};
    case PrimitiveType::Int64: return int64_t{0};
    case PrimitiveType::UInt64: return uint64_t{0};
    case PrimitiveType::Single: return 0.0f;
    case PrimitiveType::Double: return 0.0;
    case PrimitiveType::Char: return Char{0};
    case PrimitiveType::Decimal: return Decimal{"0"};
    case PrimitiveType::TimeSpan: return TimeSpan{0};
    case PrimitiveType::DateTime: return DateTime{0};
    default: return Null{};
    }
}

} // namespace

std::string TypeRef::AssemblyQualifiedName() const {
    return fullName + ", " + (library.empty() ? std::string(kMscorlib) : library);
}

TypeSpec TypeRef::Declared() const {
    if (!library.empty()) return TypeSpec::Class(fullName, library);
    if (fullName == "System.String") return TypeSpec::String();
    if (fullName == "System.Object") return TypeSpec::Object();
    if (fullName == "System.String[]") return TypeSpec::StringArray();
    if (fullName == "System.Object[]") return TypeSpec::ObjectArray();
    if (auto p = PrimitiveNamed(fullName)) return TypeSpec::Primitive(*p);
    if (fullName.ends_with("[]"))
        if (auto p = PrimitiveNamed(std::string_view(fullName).substr(0, fullName.size() - 2)))
            return TypeSpec::PrimitiveArray(*p);
    return TypeSpec::SystemClass(fullName);
}

std::string GenericTypeName(const std::string& definition, const std::vector<TypeRef>& arguments) {
    std::string name = definition + "[";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) name += ",";
        name += "[" + arguments[i].AssemblyQualifiedName() + "]";
    }
    return name + "]";
}

int32_t DictionaryHashSize(size_t count) {
    int64_t size = 0;
    for (size_t added = 0; added < count; ++added) {
        if (size == 0) size = GetPrime(0);
        else if (static_cast<int64_t>(added) == size) size = GetPrime(2 * size);
    }
    return static_cast<int32_t>(size);
}

int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    int64_t capacity = 4;
    while (capacity < static_cast<int64_t>(count)) capacity *= 2;
    return static_cast<int32_t>(capacity);
}

ClassObject& MakeDictionary(Graph& graph, const TypeRef& keyType, const TypeRef& valueType,
                            const std::vector<std::pair<Value, Value>>& entries, const DictionaryOptions& options) {
    ComparerKind kind = options.comparer;
    std::string comparerName;
    if (kind == ComparerKind::Default && keyType.library.empty() && keyType.fullName == "System.Byte") {
        comparerName = "System.Collections.Generic.ByteEqualityComparer";
    } else {
        if (kind == ComparerKind::Default) {
            TypeSpec declared = keyType.Declared();
            bool equatable = declared.kind == BinaryType::Primitive || declared.kind == BinaryType::String;
            kind = equatable ? ComparerKind::Generic : ComparerKind::Object;
        }
        comparerName = GenericTypeName(kind == ComparerKind::Generic ? "System.Collections.Generic.GenericEqualityComparer`1"
                                                                      : "System.Collections.Generic.ObjectEqualityComparer`1",
                                       {keyType});
    }
    ClassObject& comparer = graph.Singleton(comparerName);

    std::string pairName = GenericTypeName("System.Collections.Generic.KeyValuePair`2", {keyType, valueType});
    ClassObject& dict = graph.NewClass(GenericTypeName("System.Collections.Generic.Dictionary`2", {keyType, valueType}));
    bool allocated = !entries.empty() || options.allocated;
    int32_t hashSize = options.hashSize ? *options.hashSize
                       : entries.empty() ? (options.allocated ? DictionaryHashSize(1) : 0)
                                         : DictionaryHashSize(entries.size());
    dict.Add("Version", options.version ? *options.version : static_cast<int32_t>(entries.size()));
    dict.Add("Comparer", &comparer);
    dict.Add("HashSize", hashSize);
    if (allocated) {
        std::vector<Value> pairs;
        pairs.reserve(entries.size());
        for (const auto& [k, v] : entries) {
            ClassObject& pair = graph.NewClass(pairName, {}, true);
            pair.Add("key", k, keyType.Declared());
            pair.Add("value", v, valueType.Declared());
            pairs.emplace_back(&pair);
        }
        dict.Add("KeyValuePairs", &graph.NewArray(TypeSpec::SystemClass(pairName), std::move(pairs)));
    }
    return dict;
}

ClassObject& MakeList(Graph& graph, const TypeRef& elementType, const std::vector<Value>& items) {
    ClassObject& list = graph.NewClass(GenericTypeName("System.Collections.Generic.List`1", {elementType}));
    TypeSpec element = elementType.Declared();
    ArrayObject* array = nullptr;
    if (items.empty()) {
        array = &graph.SharedEmptyArray(element);
    } else {
        std::vector<Value> slots = items;
        Value fill = element.kind == BinaryType::Primitive ? ZeroOf(element.primitive) : Value{Null{}};
        slots.resize(static_cast<size_t>(ListCapacity(items.size())), fill);
        array = &graph.NewArray(element, std::move(slots));
    }
    list.Add("_items", array, elementType.ArrayOf().Declared());
    list.Add("_size", static_cast<int32_t>(items.size()));
    list.Add("_version", static_cast<int32_t>(items.size()));
    return list;
}

bool IsDictionary(const ClassObject& obj) {
    return obj.Find("KeyValuePairs") || (obj.Find("HashSize") && obj.Find("Comparer"));
}

std::vector<std::pair<Value, Value>> DictionaryEntries(const ClassObject& obj) {
    std::vector<std::pair<Value, Value>> entries;
    const Value* pairs = obj.Find("KeyValuePairs");
    if (!pairs || std::holds_alternative<Null>(*pairs)) return entries;
    auto* array = std::get_if<ArrayObject*>(pairs);
    if (!array) throw FormatError("KeyValuePairs of " + obj.typeName + " is not an array");
    for (const Value& element : (*array)->elements) {
        auto* pair = std::get_if<ClassObject*>(&element);
        if (!pair) throw FormatError("a key/value pair of " + obj.typeName + " is not a record");
        entries.emplace_back((*pair)->Get("key"), (*pair)->Get("value"));
    }
    return entries;
}

std::vector<Value> ListItems(const ClassObject& obj) {
    auto* array = std::get_if<ArrayObject*>(&obj.Get("_items"));
    auto* size = std::get_if<int32_t>(&obj.Get("_size"));
    if (!array || !size) throw FormatError(obj.typeName + " is not a list");
    if (*size < 0 || static_cast<size_t>(*size) > (*array)->elements.size())
        throw FormatError("list size " + std::to_string(*size) + " out of range");
    return {(*array)->elements.begin(), (*array)->elements.begin() + *size};
}

} // namespace engine::nrbf
