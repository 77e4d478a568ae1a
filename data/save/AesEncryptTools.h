#pragma once
// AES (CBC, PKCS#7) over whole byte arrays, and the MD5 digest of a file. The save is written in
// the clear; these are offered beside it.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class AesEncryptTools {
public:
    using Bytes = std::vector<uint8_t>;
    // An empty input, key or IV throws std::invalid_argument naming "plainText" (or "cipherText"),
    // "Key" or "IV".
    static Bytes AesEncrypt(const Bytes& plainText, const Bytes& key, const Bytes& iv);
    static Bytes AesDecrypt(const Bytes& cipherText, const Bytes& key, const Bytes& iv);
    // The same with the key and IV given as Base64 text.
    static Bytes AesEncrypt(const Bytes& plainText, const std::string& key, const std::string& iv);
    static Bytes AesDecrypt(const Bytes& cipherText, const std::string& key, const std::string& iv);
};

class MD5Code {
public:
    // The file's MD5 digest in lower-case hexadecimal; any failure throws std::runtime_error
    // "GetMD5HashFromFile() fail,error:" followed by the failure's message.
    static std::string GetMD5HashFromFile(const std::string& fileName);
};

} // namespace game
