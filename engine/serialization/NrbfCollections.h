#pragma once
// The .NET generic collections in the form BinaryFormatter writes them, and .NET type names.
#include "engine/serialization/Nrbf.h"

namespace engine::nrbf {

// The system library as .NET names it in assembly-qualified type names.
inline constexpr const char* kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// A .NET type: its full name and its library (empty for mscorlib).
struct TypeRef {
    std::string fullName;
    std::string library;

    static TypeRef Of(PrimitiveType p) { return {std::string("System.") + PrimitiveTypeName(p), {}}; }
    static TypeRef String() { return {"System.String", {}}; }
    static TypeRef Object() { return {"System.Object", {}}; }
    // "Name, Library" as generic arguments carry it.
    std::string AssemblyQualifiedName() const;
    // The member type a field of this declared type has in the stream.
    TypeSpec Declared() const;
    TypeRef ArrayOf() const { return {fullName + "[]", library}; }
};

// "Def`N[[Arg1, lib],[Arg2, lib]]", as Type.FullName gives a closed generic type.
std::string GenericTypeName(const std::string& definition, const std::vector<TypeRef>& arguments);

enum class ComparerKind { Default, Generic, Object };

struct DictionaryOptions {
    ComparerKind comparer = ComparerKind::Default; // Default: what EqualityComparer<TKey>.Default is
    std::optional<int32_t> version;                // default: one change per entry added
    std::optional<int32_t> hashSize;               // default: the bucket count after adding the entries
    bool allocated = false;                        // an empty map that once held entries still has storage
};

// The bucket count of a .NET Dictionary after `count` additions to an empty one (0 for none).
int32_t DictionaryHashSize(size_t count);
// The capacity of a .NET List after `count` additions to an empty one.
int32_t ListCapacity(size_t count);

// A System.Collections.Generic.Dictionary`2 with the entries in order.
ClassObject& MakeDictionary(Graph& graph, const TypeRef& keyType, const TypeRef& valueType,
                            const std::vector<std::pair<Value, Value>>& entries, const DictionaryOptions& options = {});

// A System.Collections.Generic.List`1 holding the items.
ClassObject& MakeList(Graph& graph, const TypeRef& elementType, const std::vector<Value>& items);

// Whether the object is a map in the serialised form (it has a "KeyValuePairs" member or the
// other Dictionary members), and its entries in stored order: every pair record's "key" and
// "value" found by name. Throws FormatError when the map is malformed.
bool IsDictionary(const ClassObject& obj);
std::vector<std::pair<Value, Value>> DictionaryEntries(const ClassObject& obj);

// The first `_size` items of a serialised List`1.
std::vector<Value> ListItems(const ClassObject& obj);

} // namespace engine::nrbf
