#pragma once
// Byte-level reading and writing shared by the MS-NRBF reader and writer.
#include "engine/serialization/Nrbf.h"

#include <cstring>
#include <string>

namespace engine::nrbf::detail {

// A bounded cursor: every read checks the bytes left and throws FormatError when short.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

    void Need(size_t n, const char* what) const;
    uint8_t U8(const char* what);
    uint8_t PeekU8(const char* what) const;
    int32_t I32(const char* what);
    uint64_t U64(const char* what);
    std::string Bytes(size_t n, const char* what);
    // A length-prefixed string: 7-bit encoded byte length (at most 5 bytes), then UTF-8.
    std::string String(const char* what);
    Value Primitive(PrimitiveType type);

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

class ByteWriter {
public:
    std::vector<uint8_t> out;

    void U8(uint8_t v) { out.push_back(v); }
    void I32(int32_t v);
    void U64(uint64_t v);
    void String(std::string_view s);
    void Primitive(PrimitiveType type, const Value& value); // value must match the type
};

bool IsValidDecimalText(std::string_view text);
std::string EncodeUtf8(char32_t code);
bool IsKnownPrimitive(uint8_t code);

} // namespace engine::nrbf::detail
