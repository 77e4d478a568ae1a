#include "engine/serialization/NrbfDetail.h"

#include <bit>

namespace engine::nrbf {

std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value) {
    switch (value.index()) {
    case 1: return PrimitiveType::Boolean;
    case 2: return PrimitiveType::Byte;
    case 3: return PrimitiveType::SByte;
    case 4: return PrimitiveType::Int16;
    case 5: return PrimitiveType::UInt16;
    case 6: return PrimitiveType::Int32;
    case 7: return PrimitiveType::UInt32;
    case 8: return PrimitiveType::Int64;
    case 9: return PrimitiveType::UInt64;
    case 10: return PrimitiveType::Single;
    case 11: return PrimitiveType::Double;
    case 12: return PrimitiveType::Char;
    case 13: return PrimitiveType::Decimal;
    case 14: return PrimitiveType::TimeSpan;
    case 15: return PrimitiveType::DateTime;
    default: return std::nullopt;
    }
}

const std::string* StringOf(const Value& value) {
    if (auto* s = std::get_if<std::string>(&value)) return s;
    if (auto* s = std::get_if<SharedString>(&value)) return s->text.get();
    return nullptr;
}

const char* PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    }
    return "?";
}

bool TypeSpec::IsArrayType() const {
    switch (kind) {
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: return true;
    case BinaryType::SystemClass:
    case BinaryType::Class: return className.size() >= 2 && className.ends_with("]") &&
                                   className[className.size() - 2] == '[' ;
    default: return false;
    }
}

const Value* ClassObject::Find(std::string_view name) const {
    for (const auto& m : members)
        if (m.name == name) return &m.value;
    return nullptr;
}

Value* ClassObject::Find(std::string_view name) {
    for (auto& m : members)
        if (m.name == name) return &m.value;
    return nullptr;
}

const Value& ClassObject::Get(std::string_view name) const {
    if (const Value* v = Find(name)) return *v;
    throw FormatError("member \"" + std::string(name) + "\" missing in " + typeName);
}

ClassObject& ClassObject::Add(std::string name, Value value, std::optional<TypeSpec> type) {
    members.push_back({std::move(name), std::move(value), std::move(type)});
    return *this;
}

ClassObject& Graph::NewClass(std::string typeName, std::string libraryName, bool isValueType) {
    auto obj = std::make_unique<ClassObject>();
    obj->typeName = std::move(typeName);
    obj->libraryName = std::move(libraryName);
    obj->isValueType = isValueType;
    classes_.push_back(std::move(obj));
    return *classes_.back();
}

ArrayObject& Graph::NewArray(TypeSpec elementType, std::vector<Value> elements) {
    auto arr = std::make_unique<ArrayObject>();
    arr->elementType = std::move(elementType);
    arr->lengths = {static_cast<int32_t>(elements.size())};
    arr->elements = std::move(elements);
    arrays_.push_back(std::move(arr));
    return *arrays_.back();
}

ClassObject& Graph::Singleton(const std::string& typeName) {
    auto it = singletons_.find(typeName);
    if (it != singletons_.end()) return *it->second;
    ClassObject& obj = NewClass(typeName);
    singletons_.emplace(typeName, &obj);
    return obj;
}

ArrayObject& Graph::SharedEmptyArray(const TypeSpec& elementType) {
    std::string key = std::to_string(static_cast<int>(elementType.kind)) + ":" +
                      std::to_string(static_cast<int>(elementType.primitive)) + ":" + elementType.className + ":" +
                      elementType.libraryName;
    auto it = emptyArrays_.find(key);
    if (it != emptyArrays_.end()) return *it->second;
    ArrayObject& arr = NewArray(elementType);
    emptyArrays_.emplace(key, &arr);
    return arr;
}

namespace detail {

bool IsKnownPrimitive(uint8_t code) {
    return (code >= 1 && code <= 16 && code != 4);
}

bool IsValidDecimalText(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; ++digits; }
    if (digits == 0) return false;
    if (i == t.size()) return true;
    if (t[i] != '.') return false;
    ++i;
    size_t frac = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; ++frac; }
    return frac > 0 && i == t.size();
}

std::string EncodeUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

void ByteReader::Need(size_t n, const char* what) const {
    if (n > Remaining())
        throw FormatError(std::string("stream ends inside ") + what + " at offset " + std::to_string(pos_));
}

uint8_t ByteReader::U8(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
}

uint8_t ByteReader::PeekU8(const char* what) const {
    Need(1, what);
    return bytes_[pos_];
}

int32_t ByteReader::I32(const char* what) {
    Need(4, what);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(v);
}

uint64_t ByteReader::U64(const char* what) {
    Need(8, what);
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return v;
}

std::string ByteReader::Bytes(size_t n, const char* what) {
    Need(n, what);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}

std::string ByteReader::String(const char* what) {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5) throw FormatError(std::string("string length too long in ") + what);
        uint8_t b = U8(what);
        if (i == 4 && (b & 0xF8)) throw FormatError(std::string("string length out of range in ") + what);
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
    }
    return Bytes(length, what);
}

Value ByteReader::Primitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return U8("a Boolean") != 0;
    case PrimitiveType::Byte: return U8("a Byte");
    case PrimitiveType::SByte: return static_cast<int8_t>(U8("an SByte"));
    case PrimitiveType::Int16: {
        Need(2, "an Int16");
        uint16_t lo = U8("an Int16"), hi = U8("an Int16");
        return static_cast<int16_t>(lo | (hi << 8));
    }
    case PrimitiveType::UInt16: {
        Need(2, "a UInt16");
        uint16_t lo = U8("a UInt16"), hi = U8("a UInt16");
        return static_cast<uint16_t>(lo | (hi << 8));
    }
    case PrimitiveType::Int32: return I32("an Int32");
    case PrimitiveType::UInt32: return static_cast<uint32_t>(I32("a UInt32"));
    case PrimitiveType::Int64: return static_cast<int64_t>(U64("an Int64"));
    case PrimitiveType::UInt64: return U64("a UInt64");
    case PrimitiveType::Single: return std::bit_cast<float>(static_cast<uint32_t>(I32("a Single")));
    case PrimitiveType::Double: return std::bit_cast<double>(U64("a Double"));
    case PrimitiveType::TimeSpan: return TimeSpan{static_cast<int64_t>(U64("a TimeSpan"))};
    case PrimitiveType::DateTime: return DateTime{U64("a DateTime")};
    case PrimitiveType::Decimal: {
        std::string text = String("a Decimal");
        if (!IsValidDecimalText(text)) throw FormatError("invalid Decimal text \"" + text.substr(0, 40) + "\"");
        return Decimal{std::move(text)};
    }
    case PrimitiveType::Char: {
        uint8_t b0 = U8("a Char");
        int extra = 0;
        char32_t c = 0;
        if (b0 < 0x80) { c = b0; }
        else if ((b0 & 0xE0) == 0xC0) { c = b0 & 0x1F; extra = 1; }
        else if ((b0 & 0xF0) == 0xE0) { c = b0 & 0x0F; extra = 2; }
        else if ((b0 & 0xF8) == 0xF0) { c = b0 & 0x07; extra = 3; }
        else throw FormatError("invalid UTF-8 in a Char");
        for (int i = 0; i < extra; ++i) {
            uint8_t b = U8("a Char");
            if ((b & 0xC0) != 0x80) throw FormatError("invalid UTF-8 in a Char");
            c = (c << 6) | (b & 0x3F);
        }
        if (c > 0x10FFFF) throw FormatError("invalid UTF-8 in a Char");
        return Char{c};
    }
    case PrimitiveType::Null:
    case PrimitiveType::String: break;
    }
    throw FormatError("invalid primitive type " + std::to_string(static_cast<int>(type)));
}

void ByteWriter::I32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void ByteWriter::U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::String(std::string_view s) {
    if (s.size() > 0x7FFFFFFFu) throw std::invalid_argument("string too long for the format");
    auto n = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(b);
    } while (n);
    out.insert(out.end(), s.begin(), s.end());
}

void ByteWriter::Primitive(PrimitiveType type, const Value& value) {
    auto actual = PrimitiveTypeOf(value);
    if (!actual || *actual != type)
        throw std::invalid_argument(std::string("value does not match its declared primitive type ") +
                                    PrimitiveTypeName(type));
    switch (type) {
    case PrimitiveType::Boolean: U8(std::get<bool>(value) ? 1 : 0); break;
    case PrimitiveType::Byte: U8(std::get<uint8_t>(value)); break;
    case PrimitiveType::SByte: U8(static_cast<uint8_t>(std::get<int8_t>(value))); break;
    case PrimitiveType::Int16: {
        auto u = static_cast<uint16_t>(std::get<int16_t>(value));
        U8(u & 0xFF); U8(u >> 8);
        break;
    }
    case PrimitiveType::UInt16: {
        auto u = std::get<uint16_t>(value);
        U8(u & 0xFF); U8(u >> 8);
        break;
    }
    case PrimitiveType::Int32: I32(std::get<int32_t>(value)); break;
    case PrimitiveType::UInt32: I32(static_cast<int32_t>(std::get<uint32_t>(value))); break;
    case PrimitiveType::Int64: U64(static_cast<uint64_t>(std::get<int64_t>(value))); break;
    case PrimitiveType::UInt64: U64(std::get<uint64_t>(value)); break;
    case PrimitiveType::Single: I32(static_cast<int32_t>(std::bit_cast<uint32_t>(std::get<float>(value)))); break;
    case PrimitiveType::Double: U64(std::bit_cast<uint64_t>(std::get<double>(value))); break;
    case PrimitiveType::TimeSpan: U64(static_cast<uint64_t>(std::get<TimeSpan>(value).ticks)); break;
    case PrimitiveType::DateTime: U64(std::get<DateTime>(value).raw); break;
    case PrimitiveType::Decimal: {
        const auto& text = std::get<Decimal>(value).text;
        if (!IsValidDecimalText(text)) throw std::invalid_argument("invalid Decimal text \"" + text + "\"");
        String(text);
        break;
    }
    case PrimitiveType::Char: {
        char32_t c = std::get<Char>(value).value;
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) throw std::invalid_argument("invalid Char code point");
        for (char ch : EncodeUtf8(c)) U8(static_cast<uint8_t>(ch));
        break;
    }
    case PrimitiveType::Null:
    case PrimitiveType::String: throw std::invalid_argument("Null and String are not primitive values");
    }
}

} // namespace detail
} // namespace engine::nrbf
