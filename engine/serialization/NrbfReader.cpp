// MS-NRBF reader. It walks the records with an explicit stack (no recursion), checks every
// length and count against the bytes left, and resolves references once the end record is read.
#include "engine/serialization/NrbfDetail.h"

namespace engine::nrbf {
namespace {

using detail::ByteReader;

constexpr int32_t kSystemLibrary = 0;

// A type as it appears in the stream: Class types name their library by id until the end.
struct RawType {
    TypeSpec typeInfo;
    int32_t libraryId = kSystemLibrary;
};

struct ClassMeta {
    std::string name;
    int32_t libraryId = kSystemLibrary;
    std::vector<std::string> memberNames;
    std::vector<RawType> types; // empty when the record carries no member types
    size_t copyCost = 0;        // bytes copied into every instance (member names, type names)
};

struct Frame {
    ClassObject* cls = nullptr;
    std::shared_ptr<const ClassMeta> meta;
    ArrayObject* arr = nullptr;
    RawType element;
    uint64_t total = 0;
    uint64_t index = 0;
};

struct Fixup {
    ClassObject* cls;
    ArrayObject* arr;
    size_t index;
    int32_t id;
};

struct Target {
    ClassObject* cls = nullptr;
    ArrayObject* arr = nullptr;
    const std::string* str = nullptr;
};

// What one record in a value position gave.
struct Item {
    enum Kind { Plain, Reference, Nulls, NewClass, NewArray } kind = Plain;
    Value value;
    int32_t id = 0;
    uint32_t nulls = 0;
};

class Reader {
public:
    Reader(std::span<const uint8_t> bytes, const ReaderOptions& options)
        : r_(bytes), options_(options), copyBudget_(bytes.size() * 16 + (1u << 20)) {}

    Graph Run() {
        if (r_.U8("the header") != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            throw FormatError("not an MS-NRBF stream: no serialization header");
        int32_t rootId = r_.I32("the header");
        r_.I32("the header"); // header id: no headers are read
        int32_t major = r_.I32("the header");
        int32_t minor = r_.I32("the header");
        if (major != 1 || minor != 0)
            throw FormatError("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

        for (;;) {
            if (stack_.empty()) {
                uint8_t type = r_.U8("a record");
                if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
                if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                    ReadLibrary();
                    continue;
                }
                Item item = ReadRecord(type, false);
                if (item.kind != Item::NewClass && item.kind != Item::NewArray &&
                    !std::holds_alternative<std::string>(item.value))
                    throw FormatError("record type " + std::to_string(type) + " cannot stand alone");
                continue;
            }
            Frame& f = stack_.back();
            if (f.index >= f.total) {
                stack_.pop_back();
                continue;
            }
            if (f.cls) StepClass(f);
            else StepArray(f);
        }

        Resolve();
        auto it = objects_.find(rootId);
        if (it == objects_.end()) throw FormatError("root object " + std::to_string(rootId) + " is missing");
        if (it->second.cls) graph_.root = it->second.cls;
        else if (it->second.arr) graph_.root = it->second.arr;
        else graph_.root = *it->second.str;
        return std::move(graph_);
    }

private:
    void StepClass(Frame& f) {
        size_t i = static_cast<size_t>(f.index++);
        ClassObject* cls = f.cls;
        if (!f.meta->types.empty() && f.meta->types[i].typeInfo.kind == BinaryType::Primitive) {
            cls->members[i].value = r_.Primitive(f.meta->types[i].typeInfo.primitive);
            return;
        }
        Item item = ReadValue();
        switch (item.kind) {
        case Item::Plain:
            if (item.id) stringSlots_.emplace(item.id, Fixup{cls, nullptr, i, item.id});
            cls->members[i].value = std::move(item.value);
            break;
        case Item::Reference: fixups_.push_back({cls, nullptr, i, item.id}); break;
        case Item::Nulls:
            if (item.nulls != 1) throw FormatError("null run inside the members of " + cls->typeName);
            break;
        case Item::NewClass:
        case Item::NewArray: cls->members[i].value = std::move(item.value); break;
        }
    }

    void StepArray(Frame& f) {
        ArrayObject* arr = f.arr;
        if (f.element.typeInfo.kind == BinaryType::Primitive) {
            arr->elements.push_back(r_.Primitive(f.element.typeInfo.primitive));
            ++f.index;
            return;
        }
        // Reading the value may push a frame, so the frame is found again by position.
        size_t at = stack_.size() - 1;
        uint64_t remaining = f.total - f.index;
        Item item = ReadValue();
        switch (item.kind) {
        case Item::Nulls:
            if (item.nulls > remaining) throw FormatError("null run past the end of an array");
            if (item.nulls > nullBudget_) throw FormatError("too many null array elements");
            nullBudget_ -= item.nulls;
            arr->elements.resize(arr->elements.size() + item.nulls);
            stack_[at].index += item.nulls;
            return;
        case Item::Reference:
            fixups_.push_back({nullptr, arr, arr->elements.size(), item.id});
            arr->elements.emplace_back();
            break;
        default:
            if (item.kind == Item::Plain && item.id)
                stringSlots_.emplace(item.id, Fixup{nullptr, arr, arr->elements.size(), item.id});
            arr->elements.push_back(std::move(item.value));
            break;
        }
        ++stack_[at].index;
    }

    // A record in a member or element position, after any library records before it.
    Item ReadValue() {
        for (;;) {
            uint8_t type = r_.U8("a member value");
            if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            return ReadRecord(type, true);
        }
    }

    void ReadLibrary() {
        int32_t id = r_.I32("a library record");
        std::string name = r_.String("a library name");
        if (id == kSystemLibrary) throw FormatError("library id 0 is reserved");
        if (!libraries_.emplace(id, std::move(name)).second)
            throw FormatError("library " + std::to_string(id) + " defined twice");
    }

    Item ReadRecord(uint8_t type, bool nested) {
        Item item;
        switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId: {
            int32_t id = ReadObjectId("a class record");
            int32_t metaId = r_.I32("a class record");
            auto it = metadata_.find(metaId);
            if (it == metadata_.end())
                throw FormatError("class record " + std::to_string(id) + " reuses undefined metadata " +
                                  std::to_string(metaId));
            auto meta = it->second;
            metadata_.emplace(id, meta);
            return NewClass(id, meta);
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            auto rt = static_cast<RecordType>(type);
            int32_t id = ReadObjectId("a class record");
            auto meta = std::make_shared<ClassMeta>();
            meta->name = r_.String("a class name");
            int32_t count = r_.I32("a member count");
            if (count < 0 || static_cast<size_t>(count) > r_.Remaining())
                throw FormatError("member count " + std::to_string(count) + " out of range in " + meta->name);
            meta->memberNames.reserve(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i) meta->memberNames.push_back(r_.String("a member name"));
            if (rt == RecordType::SystemClassWithMembersAndTypes || rt == RecordType::ClassWithMembersAndTypes) {
                r_.Need(static_cast<size_t>(count), "member types");
                meta->types.resize(static_cast<size_t>(count));
                for (auto& t : meta->types) t.typeInfo.kind = ReadBinaryType();
                for (auto& t : meta->types) ReadAdditionalInfo(t);
            }
            if (rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes) {
                meta->libraryId = r_.I32("a library id");
                if (meta->libraryId == kSystemLibrary) throw FormatError("class " + meta->name + " names library 0");
            }
            for (const auto& n : meta->memberNames) meta->copyCost += n.size() + 1;
            for (const auto& t : meta->types) meta->copyCost += t.typeInfo.className.size();
            metadata_[id] = meta;
            return NewClass(id, meta);
        }
        case RecordType::BinaryObjectString: {
            int32_t id = ReadObjectId("a string record");
            std::string s = r_.String("a string");
            auto stored = std::make_unique<std::string>(s);
            Register(id, Target{nullptr, nullptr, stored.get()});
            strings_.push_back(std::move(stored));
            item.value = std::move(s);
            item.id = id;
            return item;
        }
        case RecordType::BinaryArray: {
            int32_t id = ReadObjectId("an array record");
            uint8_t at = r_.U8("an array record");
            if (at > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
                throw FormatError("invalid array type " + std::to_string(at));
            auto arrayType = static_cast<BinaryArrayType>(at);
            int32_t rank = r_.I32("an array rank");
            if (rank < 1 || rank > 32) throw FormatError("invalid array rank " + std::to_string(rank));
            std::vector<int32_t> lengths, lower;
            uint64_t total = 1;
            for (int32_t i = 0; i < rank; ++i) {
                int32_t n = r_.I32("array lengths");
                if (n < 0) throw FormatError("negative array length");
                lengths.push_back(n);
                total *= static_cast<uint64_t>(n);
                if (total > 0x7FFFFFFFull) throw FormatError("array too large");
            }
            if (arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset ||
                arrayType == BinaryArrayType::RectangularOffset)
                for (int32_t i = 0; i < rank; ++i) lower.push_back(r_.I32("array lower bounds"));
            RawType element;
            element.typeInfo.kind = ReadBinaryType();
            ReadAdditionalInfo(element);
            return NewArray(id, element, total, std::move(lengths), std::move(lower), arrayType);
        }
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            int32_t id = ReadObjectId("an array record");
            int32_t n = r_.I32("an array length");
            if (n < 0) throw FormatError("negative array length");
            RawType element;
            if (type == static_cast<uint8_t>(RecordType::ArraySinglePrimitive)) {
                element.typeInfo = TypeSpec::Primitive(ReadPrimitiveType());
            } else if (type == static_cast<uint8_t>(RecordType::ArraySingleObject)) {
                element.typeInfo = TypeSpec::Object();
            } else {
                element.typeInfo = TypeSpec::String();
            }
            return NewArray(id, element, static_cast<uint64_t>(n), {n}, {}, BinaryArrayType::Single);
        }
        case RecordType::MemberPrimitiveTyped:
            if (!nested) break;
            item.value = r_.Primitive(ReadPrimitiveType());
            return item;
        case RecordType::MemberReference:
            if (!nested) break;
            item.kind = Item::Reference;
            item.id = r_.I32("a reference");
            if (item.id == 0) throw FormatError("reference to object id 0");
            return item;
        case RecordType::ObjectNull:
            if (!nested) break;
            item.kind = Item::Nulls;
            item.nulls = 1;
            return item;
        case RecordType::ObjectNullMultiple256:
            if (!nested) break;
            item.kind = Item::Nulls;
            item.nulls = r_.U8("a null run");
            if (item.nulls == 0) throw FormatError("empty null run");
            return item;
        case RecordType::ObjectNullMultiple: {
            if (!nested) break;
            item.kind = Item::Nulls;
            int32_t n = r_.I32("a null run");
            if (n <= 0) throw FormatError("invalid null run " + std::to_string(n));
            item.nulls = static_cast<uint32_t>(n);
            return item;
        }
        case RecordType::MessageEnd: throw FormatError("end record inside an object");
        case RecordType::SerializedStreamHeader: throw FormatError("second serialization header");
        case RecordType::MethodCall:
        case RecordType::MethodReturn: throw FormatError("method call records are not supported");
        default: throw FormatError("unknown record type " + std::to_string(type));
        }
        throw FormatError("record type " + std::to_string(type) + " cannot stand alone");
    }

    int32_t ReadObjectId(const char* what) {
        int32_t id = r_.I32(what);
        if (id == 0) throw FormatError(std::string("object id 0 in ") + what);
        return id;
    }

    BinaryType ReadBinaryType() {
        uint8_t b = r_.U8("member types");
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) throw FormatError("invalid binary type " + std::to_string(b));
        return static_cast<BinaryType>(b);
    }

    PrimitiveType ReadPrimitiveType() {
        uint8_t b = r_.U8("a primitive type");
        if (!detail::IsKnownPrimitive(b)) throw FormatError("invalid primitive type " + std::to_string(b));
        return static_cast<PrimitiveType>(b);
    }

    void ReadAdditionalInfo(RawType& t) {
        switch (t.typeInfo.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: t.typeInfo.primitive = ReadPrimitiveType(); break;
        case BinaryType::SystemClass: t.typeInfo.className = r_.String("a class name"); break;
        case BinaryType::Class:
            t.typeInfo.className = r_.String("a class name");
            t.libraryId = r_.I32("a library id");
            if (t.libraryId == kSystemLibrary) throw FormatError("class " + t.typeInfo.className + " names library 0");
            break;
        default: break;
        }
    }

    void Register(int32_t id, Target target) {
        if (!objects_.emplace(id, target).second) throw FormatError("object id " + std::to_string(id) + " used twice");
    }

    void Push(Frame frame) {
        if (stack_.size() >= options_.maxDepth) throw FormatError("objects nested too deeply");
        stack_.push_back(std::move(frame));
    }

    Item NewClass(int32_t id, const std::shared_ptr<const ClassMeta>& meta) {
        // Every member value takes at least one byte, so the count is bounded by what is left.
        if (meta->memberNames.size() > r_.Remaining())
            throw FormatError("stream ends inside the members of " + meta->name);
        // Reused metadata is copied into each instance; bound the copies by the stream's size.
        if (meta->copyCost > copyBudget_) throw FormatError("class metadata reused too often");
        copyBudget_ -= meta->copyCost;
        ClassObject& cls = graph_.NewClass(meta->name, {}, id < 0);
        cls.members.resize(meta->memberNames.size());
        for (size_t i = 0; i < cls.members.size(); ++i) {
            cls.members[i].name = meta->memberNames[i];
            if (!meta->types.empty()) cls.members[i].type = meta->types[i].typeInfo;
        }
        Register(id, Target{&cls, nullptr, nullptr});
        classLibraries_.push_back({&cls, meta});
        Frame f;
        f.cls = &cls;
        f.meta = meta;
        f.total = cls.members.size();
        if (f.total) Push(std::move(f));
        Item item;
        item.kind = Item::NewClass;
        item.value = &cls;
        return item;
    }

    Item NewArray(int32_t id, const RawType& element, uint64_t total, std::vector<int32_t> lengths,
                  std::vector<int32_t> lower, BinaryArrayType arrayType) {
        if (element.typeInfo.kind == BinaryType::Primitive && total > r_.Remaining())
            throw FormatError("stream ends inside an array of " + std::to_string(total) + " elements");
        ArrayObject& arr = graph_.NewArray(element.typeInfo);
        arr.lengths = std::move(lengths);
        arr.lowerBounds = std::move(lower);
        arr.arrayType = arrayType;
        Register(id, Target{nullptr, &arr, nullptr});
        if (element.typeInfo.kind == BinaryType::Class) arrayLibraries_.push_back({&arr, element.libraryId});
        Frame f;
        f.arr = &arr;
        f.element = element;
        f.total = total;
        if (total) Push(std::move(f));
        Item item;
        item.kind = Item::NewArray;
        item.value = &arr;
        return item;
    }

    const std::string& Library(int32_t id) const {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) throw FormatError("undefined library " + std::to_string(id));
        return it->second;
    }

    static Value& Slot(const Fixup& fx) {
        return fx.cls ? fx.cls->members[fx.index].value : fx.arr->elements[fx.index];
    }

    // A string that is referred to becomes one shared string in every place that holds it, so
    // it is stored once and written back once.
    void Resolve() {
        std::map<int32_t, SharedString> shared;
        for (const auto& fx : fixups_) {
            auto it = objects_.find(fx.id);
            if (it == objects_.end()) throw FormatError("reference to undefined object " + std::to_string(fx.id));
            if (it->second.cls) {
                Slot(fx) = it->second.cls;
            } else if (it->second.arr) {
                Slot(fx) = it->second.arr;
            } else {
                auto [pos, isNew] = shared.try_emplace(fx.id);
                if (isNew) {
                    pos->second = SharedString::Of(*it->second.str);
                    auto first = stringSlots_.find(fx.id);
                    if (first != stringSlots_.end()) Slot(first->second) = pos->second;
                }
                Slot(fx) = pos->second;
            }
        }
        for (auto& [cls, meta] : classLibraries_) {
            if (meta->libraryId != kSystemLibrary) cls->libraryName = Library(meta->libraryId);
            for (size_t i = 0; i < meta->types.size(); ++i)
                if (meta->types[i].typeInfo.kind == BinaryType::Class)
                    cls->members[i].type->libraryName = Library(meta->types[i].libraryId);
        }
        for (auto& [arr, lib] : arrayLibraries_) arr->elementType.libraryName = Library(lib);
    }

    ByteReader r_;
    const ReaderOptions& options_;
    Graph graph_;
    std::vector<Frame> stack_;
    std::map<int32_t, std::string> libraries_;
    std::map<int32_t, std::shared_ptr<const ClassMeta>> metadata_;
    std::map<int32_t, Target> objects_;
    std::vector<std::unique_ptr<std::string>> strings_;
    std::vector<Fixup> fixups_;
    std::vector<std::pair<ClassObject*, std::shared_ptr<const ClassMeta>>> classLibraries_;
    std::vector<std::pair<ArrayObject*, int32_t>> arrayLibraries_;
    uint64_t nullBudget_ = options_.maxNullElements;
    size_t copyBudget_;
    std::map<int32_t, Fixup> stringSlots_; // where each string record was first placed
};

} // namespace

Graph Read(std::span<const uint8_t> bytes, const ReaderOptions& options) {
    return Reader(bytes, options).Run();
}

} // namespace engine::nrbf
