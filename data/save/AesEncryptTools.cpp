/*
 * Checks the inputs, then hands whole byte arrays to the engine's AES-CBC and MD5 functions. The
 * Base64 overloads decode the key and IV and call the byte overloads, so both forms pass the same
 * checks.
 */
#include "data/save/AesEncryptTools.h"

#include "engine/core/File.h"
#include "engine/crypto/Crypto.h"

#include <stdexcept>

namespace game {
namespace {

// Checks run in the order data, key, IV, so when several are empty the exception names the first.
void Require(const AesEncryptTools::Bytes& value, const char* name) {
    if (value.empty()) throw std::invalid_argument(std::string("Value cannot be null. (Parameter '") + name + "')");
}

} // namespace

AesEncryptTools::Bytes AesEncryptTools::AesEncrypt(const Bytes& plainText, const Bytes& key, const Bytes& iv) {
    Require(plainText, "plainText");
    Require(key, "Key");
    Require(iv, "IV");
    return engine::crypto::AesCbcEncrypt(plainText, key, iv);
}

AesEncryptTools::Bytes AesEncryptTools::AesDecrypt(const Bytes& cipherText, const Bytes& key, const Bytes& iv) {
    Require(cipherText, "cipherText");
    Require(key, "Key");
    Require(iv, "IV");
    return engine::crypto::AesCbcDecrypt(cipherText, key, iv);
}

// A key or IV whose text decodes to no bytes is rejected by the called overload, under the name
// Key or IV.
AesEncryptTools::Bytes AesEncryptTools::AesEncrypt(const Bytes& plainText, const std::string& key, const std::string& iv) {
    return AesEncrypt(plainText, engine::crypto::Base64Decode(key), engine::crypto::Base64Decode(iv));
}

AesEncryptTools::Bytes AesEncryptTools::AesDecrypt(const Bytes& cipherText, const std::string& key, const std::string& iv) {
    return AesDecrypt(cipherText, engine::crypto::Base64Decode(key), engine::crypto::Base64Decode(iv));
}

std::string MD5Code::GetMD5HashFromFile(const std::string& fileName) {
    try {
        // Thrown inside the try, so a missing file also reaches the caller with the common prefix
        // in front of its message.
        if (!engine::File::Exists(fileName)) throw std::runtime_error("Could not find file '" + fileName + "'.");
        return engine::crypto::ToHex(engine::crypto::Md5(engine::File::ReadAllBytes(fileName)));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("GetMD5HashFromFile() fail,error:") + e.what());
    }
}

} // namespace game
