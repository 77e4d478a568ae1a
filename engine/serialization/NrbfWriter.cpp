// MS-NRBF writer. It follows the order and the id assignment of the .NET BinaryFormatter:
// ids come from one counter that every identity look-up advances; reference objects are
// written from a queue in the order they were first met; structs are written inline with
// negative ids; a library record goes out just before the first record that needs it; a
// class record reuses the metadata of the first record of the same class (ClassWithId).
#include "engine/serialization/NrbfDetail.h"

#include <deque>
#include <set>

namespace engine::nrbf {
namespace {

using detail::ByteWriter;

std::string FullName(const TypeSpec& t) {
    switch (t.kind) {
    case BinaryType::Primitive: return std::string("System.") + PrimitiveTypeName(t.primitive);
    case BinaryType::String: return "System.String";
    case BinaryType::Object: return "System.Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return t.className;
    case BinaryType::ObjectArray: return "System.Object[]";
    case BinaryType::StringArray: return "System.String[]";
    case BinaryType::PrimitiveArray: return std::string("System.") + PrimitiveTypeName(t.primitive) + "[]";
    }
    return {};
}

bool HasOffset(const ArrayObject& a) {
    for (int32_t b : a.lowerBounds)
        if (b != 0) return true;
    return false;
}

// The type .NET names for an array object.
TypeSpec ArrayTypeOf(const ArrayObject& a) {
    const TypeSpec& e = a.elementType;
    bool single = a.Rank() == 1 && !HasOffset(a);
    if (single && e.kind == BinaryType::Primitive) return TypeSpec::PrimitiveArray(e.primitive);
    if (single && e.kind == BinaryType::String) return TypeSpec::StringArray();
    if (single && e.kind == BinaryType::Object) return TypeSpec::ObjectArray();
    std::string suffix = single ? "[]" : a.Rank() == 1 ? "[*]" : "[" + std::string(static_cast<size_t>(a.Rank() - 1), ',') + "]";
    std::string name = FullName(e) + suffix;
    if (e.kind == BinaryType::Class) return TypeSpec::Class(name, e.libraryName);
    return TypeSpec::SystemClass(name);
}

TypeSpec TypeOfValue(const Value& v) {
    if (auto p = PrimitiveTypeOf(v)) return TypeSpec::Primitive(*p);
    if (StringOf(v)) return TypeSpec::String();
    if (auto* c = std::get_if<ClassObject*>(&v)) {
        if ((*c)->libraryName.empty()) return TypeSpec::SystemClass((*c)->typeName);
        return TypeSpec::Class((*c)->typeName, (*c)->libraryName);
    }
    if (auto* a = std::get_if<ArrayObject*>(&v)) return ArrayTypeOf(**a);
    return TypeSpec::Object();
}

std::string LibraryOfValue(const Value& v) {
    if (auto* c = std::get_if<ClassObject*>(&v)) return (*c)->libraryName;
    if (auto* a = std::get_if<ArrayObject*>(&v))
        if ((*a)->elementType.kind == BinaryType::Class) return (*a)->elementType.libraryName;
    return {};
}

struct Meta {
    int32_t id;
    std::string library;
    std::vector<std::string> names;
    std::vector<TypeSpec> types;
};

class Writer {
public:
    std::vector<uint8_t> Run(const Graph& g) {
        const void* root = nullptr;
        if (auto* c = std::get_if<ClassObject*>(&g.root)) root = *c;
        else if (auto* a = std::get_if<ArrayObject*>(&g.root)) root = *a;
        else if (auto* s = StringOf(g.root)) root = s;
        if (!root) throw std::invalid_argument("the root of a graph must be an object, an array or a string");
        if (std::holds_alternative<ClassObject*>(g.root)) classes_.insert(root);
        bool isNew = false;
        int32_t rootId = GetId(root, false, isNew);
        w_.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        w_.I32(rootId);
        w_.I32(-1);
        w_.I32(1);
        w_.I32(0);
        queue_.push_back({root, false});
        while (!queue_.empty()) {
            Queued q = queue_.front();
            queue_.pop_front();
            int32_t id = ids_.at(q.node);
            if (q.node == root && StringOf(g.root)) {
                w_.U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
                w_.I32(id);
                w_.String(*StringOf(g.root));
                continue;
            }
            if (auto* c = classes_.count(q.node) ? static_cast<const ClassObject*>(q.node) : nullptr) {
                if (!q.withInfo) GetAssemblyId(c->libraryName);
                WriteClass(*c, id);
            } else {
                auto* a = static_cast<const ArrayObject*>(q.node);
                if (!q.withInfo) GetAssemblyId(a->elementType.kind == BinaryType::Class ? a->elementType.libraryName : "");
                WriteArray(*a, id);
            }
        }
        FlushNulls();
        w_.U8(static_cast<uint8_t>(RecordType::MessageEnd));
        return std::move(w_.out);
    }

private:
    struct Queued {
        const void* node;
        bool withInfo; // its library was settled when it was met as a member
    };

    // The formatter's identity look-up: every call but a repeat of the previous object
    // advances the counter, whether the object is new or not.
    int32_t GetId(const void* obj, bool inlineValueType, bool& isNew) {
        if (obj == previous_) {
            isNew = false;
            return previousId_;
        }
        if (inlineValueType) {
            isNew = false;
            return -(counter_++);
        }
        int32_t id;
        auto it = ids_.find(obj);
        if (it != ids_.end()) {
            id = it->second;
            isNew = false;
        } else {
            id = counter_;
            ids_.emplace(obj, id);
            isNew = true;
        }
        ++counter_;
        previous_ = obj;
        previousId_ = id;
        return id;
    }

    int32_t GetAssemblyId(const std::string& library) {
        FlushNulls();
        if (library.empty()) return 0;
        auto it = libraries_.find(library);
        if (it != libraries_.end()) return it->second;
        auto [pos, inserted] = libraries_.emplace(library, 0);
        bool isNew = false;
        int32_t id = GetId(&pos->first, false, isNew);
        pos->second = id;
        w_.U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
        w_.I32(id);
        w_.String(library);
        return id;
    }

    int32_t LibraryId(const std::string& library) {
        if (library.empty()) return 0;
        return GetAssemblyId(library);
    }

    void FlushNulls() {
        if (pendingNulls_ == 0) return;
        if (pendingNulls_ == 1) {
            w_.U8(static_cast<uint8_t>(RecordType::ObjectNull));
        } else if (pendingNulls_ < 256) {
            w_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            w_.U8(static_cast<uint8_t>(pendingNulls_));
        } else {
            w_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
            w_.I32(static_cast<int32_t>(pendingNulls_));
        }
        pendingNulls_ = 0;
    }

    void Schedule(const void* node, bool isClass, bool withInfo, int32_t& id) {
        bool isNew = false;
        id = GetId(node, false, isNew);
        if (isNew) {
            if (isClass) classes_.insert(node);
            queue_.push_back({node, withInfo});
        }
    }

    void WriteTypeInfo(const TypeSpec& t) {
        switch (t.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            if (!detail::IsKnownPrimitive(static_cast<uint8_t>(t.primitive)))
                throw std::invalid_argument("invalid primitive type in a member type");
            w_.U8(static_cast<uint8_t>(t.primitive));
            break;
        case BinaryType::SystemClass: w_.String(t.className); break;
        case BinaryType::Class:
            if (t.libraryName.empty()) throw std::invalid_argument("class type " + t.className + " without a library");
            w_.String(t.className);
            w_.I32(libraries_.at(t.libraryName));
            break;
        default: break;
        }
    }

    // A string object: written where it is first met, referred to afterwards.
    void WriteString(const Value& v) {
        const std::string& s = *StringOf(v);
        bool isNew = false;
        int32_t id = GetId(&s, false, isNew);
        if (!isNew) {
            WriteReference(id);
            return;
        }
        w_.U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
        w_.I32(id);
        w_.String(s);
    }

    void WriteClass(const ClassObject& obj, int32_t id) {
        if (++depth_ > 1000) throw std::invalid_argument("structs nested too deeply or in a cycle");
        std::vector<TypeSpec> types;
        types.reserve(obj.members.size());
        for (const auto& m : obj.members) {
            TypeSpec t = m.type ? *m.type : TypeOfValue(m.value);
            if (t.kind != BinaryType::Primitive && t.kind != BinaryType::String) {
                if (!std::holds_alternative<Null>(m.value)) GetAssemblyId(LibraryOfValue(m.value));
                if (t.kind == BinaryType::Class) GetAssemblyId(t.libraryName);
            }
            types.push_back(std::move(t));
        }
        int32_t libId = LibraryId(obj.libraryName);
        FlushNulls();

        auto it = metadata_.find(obj.typeName);
        bool reuse = false;
        if (it != metadata_.end()) {
            const Meta& meta = it->second;
            reuse = meta.library == obj.libraryName && meta.types == types && meta.names.size() == obj.members.size();
            for (size_t i = 0; reuse && i < obj.members.size(); ++i) reuse = meta.names[i] == obj.members[i].name;
        }
        if (reuse) {
            w_.U8(static_cast<uint8_t>(RecordType::ClassWithId));
            w_.I32(id);
            w_.I32(it->second.id);
        } else {
            w_.U8(static_cast<uint8_t>(libId ? RecordType::ClassWithMembersAndTypes
                                            : RecordType::SystemClassWithMembersAndTypes));
            w_.I32(id);
            w_.String(obj.typeName);
            w_.I32(static_cast<int32_t>(obj.members.size()));
            for (const auto& m : obj.members) w_.String(m.name);
            for (const auto& t : types) w_.U8(static_cast<uint8_t>(t.kind));
            for (const auto& t : types) WriteTypeInfo(t);
            if (libId) w_.I32(libId);
            if (it == metadata_.end()) {
                Meta meta{id, obj.libraryName, {}, types};
                for (const auto& m : obj.members) meta.names.push_back(m.name);
                metadata_.emplace(obj.typeName, std::move(meta));
            }
        }

        for (size_t i = 0; i < obj.members.size(); ++i) WriteMemberValue(obj.members[i].value, types[i]);
        --depth_;
    }

    void WriteMemberValue(const Value& v, const TypeSpec& t) {
        if (t.kind == BinaryType::Primitive) {
            w_.Primitive(t.primitive, v);
            return;
        }
        if (std::holds_alternative<Null>(v)) {
            w_.U8(static_cast<uint8_t>(RecordType::ObjectNull));
        } else {
            WriteNonNullValue(v, t.kind, true);
        }
    }

    // A value that is not null, written where its declared type is `kind`: a string, a typed
    // primitive, an inline struct or a reference to an object written later. `withInfo` is handed
    // to the scheduler for a referenced object: true for class members, false for array elements.
    void WriteNonNullValue(const Value& v, BinaryType kind, bool withInfo) {
        if (StringOf(v)) {
            WriteString(v);
        } else if (auto p = PrimitiveTypeOf(v)) {
            w_.U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
            w_.U8(static_cast<uint8_t>(*p));
            w_.Primitive(*p, v);
        } else if (auto* c = std::get_if<ClassObject*>(&v)) {
            if ((*c)->isValueType && kind != BinaryType::Object) {
                bool isNew = false;
                int32_t id = GetId(*c, true, isNew);
                WriteClass(**c, id);
            } else {
                int32_t id = 0;
                Schedule(*c, true, withInfo, id);
                WriteReference(id);
            }
        } else if (auto* a = std::get_if<ArrayObject*>(&v)) {
            int32_t id = 0;
            Schedule(*a, false, withInfo, id);
            WriteReference(id);
        }
    }


    void WriteReference(int32_t id) {
        w_.U8(static_cast<uint8_t>(RecordType::MemberReference));
        w_.I32(id);
    }

    void WriteArray(const ArrayObject& a, int32_t id) {
        if (a.lengths.empty() || a.lengths.size() > 32) throw std::invalid_argument("invalid array rank");
        if (!a.lowerBounds.empty() && a.lowerBounds.size() != a.lengths.size())
            throw std::invalid_argument("array lower bounds do not match its rank");
        uint64_t total = 1;
        for (int32_t n : a.lengths) {
            if (n < 0) throw std::invalid_argument("negative array length");
            total *= static_cast<uint64_t>(n);
        }
        if (total != a.elements.size()) throw std::invalid_argument("array element count does not match its lengths");
        const TypeSpec& e = a.elementType;
        if (e.kind != BinaryType::Primitive) GetAssemblyId(e.kind == BinaryType::Class ? e.libraryName : "");
        FlushNulls();

        bool offset = HasOffset(a);
        bool jagged = e.IsArrayType();
        bool single = !jagged && !offset && a.Rank() == 1;
        if (single && e.kind == BinaryType::Primitive) {
            w_.U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
            w_.I32(id);
            w_.I32(a.lengths[0]);
            WriteTypeInfo(e);
        } else if (single && e.kind == BinaryType::String) {
            w_.U8(static_cast<uint8_t>(RecordType::ArraySingleString));
            w_.I32(id);
            w_.I32(a.lengths[0]);
        } else if (single && e.kind == BinaryType::Object) {
            w_.U8(static_cast<uint8_t>(RecordType::ArraySingleObject));
            w_.I32(id);
            w_.I32(a.lengths[0]);
        } else {
            BinaryArrayType type = single   ? BinaryArrayType::Single
                                   : jagged ? (offset ? BinaryArrayType::JaggedOffset : BinaryArrayType::Jagged)
                                   : offset ? BinaryArrayType::RectangularOffset
                                            : BinaryArrayType::Rectangular;
            w_.U8(static_cast<uint8_t>(RecordType::BinaryArray));
            w_.I32(id);
            w_.U8(static_cast<uint8_t>(type));
            w_.I32(a.Rank());
            for (int32_t n : a.lengths) w_.I32(n);
            if (offset)
                for (int32_t b : a.lowerBounds) w_.I32(b);
            w_.U8(static_cast<uint8_t>(e.kind));
            WriteTypeInfo(e);
        }
        for (const Value& v : a.elements) WriteElement(v, e, single);
        FlushNulls();
    }

    void WriteElement(const Value& v, const TypeSpec& e, bool single) {
        if (e.kind == BinaryType::Primitive) {
            w_.Primitive(e.primitive, v);
            return;
        }
        if (std::holds_alternative<Null>(v)) {
            ++pendingNulls_;
            if (!single) FlushNulls();
            return;
        }
        FlushNulls();
        WriteNonNullValue(v, e.kind, false);
    }

    ByteWriter w_;
    int32_t counter_ = 1;
    std::map<const void*, int32_t> ids_;
    std::set<const void*> classes_;
    const void* previous_ = nullptr;
    int32_t previousId_ = 0;
    std::deque<Queued> queue_;
    std::map<std::string, int32_t> libraries_;
    std::map<std::string, Meta> metadata_;
    uint32_t pendingNulls_ = 0;
    int depth_ = 0;
};

} // namespace

std::vector<uint8_t> Write(const Graph& graph) {
    return Writer().Run(graph);
}

} // namespace engine::nrbf
