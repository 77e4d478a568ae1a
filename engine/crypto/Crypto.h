#pragma once
// Block cipher, digest and Base64 helpers over the system's crypto library.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

// AES in CBC mode with PKCS#7 padding; the key is 16, 24 or 32 bytes and the IV 16 bytes, else
// std::invalid_argument. Decrypting bytes that do not end in valid padding throws
// std::runtime_error.
Bytes AesCbcEncrypt(const Bytes& plain, const Bytes& key, const Bytes& iv);
Bytes AesCbcDecrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv);

// The 16-byte MD5 digest.
Bytes Md5(const Bytes& data);

// Standard Base64 (with padding); text that is not Base64 throws std::invalid_argument.
Bytes Base64Decode(std::string_view text);

// Lower-case hexadecimal, two digits per byte.
std::string ToHex(const Bytes& bytes);

} // namespace engine::crypto
