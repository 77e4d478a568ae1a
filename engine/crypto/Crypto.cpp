/*
 * Wraps OpenSSL's AES-CBC and MD5 and adds Base64 decoding and hex output. Encryption and
 * decryption share Run, which picks the cipher by key size. The functions keep no state between
 * calls and report failure by throwing: std::invalid_argument for a wrong key size, IV size or
 * Base64 text, std::runtime_error when an OpenSSL call fails.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace engine::crypto {
namespace {

// OpenSSL takes the key and IV as bare pointers and reads as many bytes as the cipher needs, so
// both sizes are checked before Run passes them on.
const EVP_CIPHER* CipherFor(const Bytes& key, const Bytes& iv) {
    if (iv.size() != 16)
        throw std::invalid_argument("Specified initialization vector (IV) does not match the block size for this algorithm.");
    switch (key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw std::invalid_argument("Specified key is not a valid size for this algorithm.");
    }
}

Bytes Run(const Bytes& input, const Bytes& key, const Bytes& iv, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key, iv);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("the cipher could not be set up");
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes encrypt to 32, and so do
    // 16.
    Bytes out(input.size() + 16);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw std::runtime_error("the cipher failed");
    // Decryption checks and strips the padding here. Input that is empty or not a multiple of 16
    // bytes fails at this point; a wrong key usually does, but not surely.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw std::runtime_error(encrypt ? "the cipher failed" : "Padding is invalid and cannot be removed.");
    // Decrypting 32 bytes that hold 20 writes 16 in the update and 4 in the final call, so the
    // 48-byte buffer shrinks to 20.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

} // namespace

Bytes AesCbcEncrypt(const Bytes& plain, const Bytes& key, const Bytes& iv) { return Run(plain, key, iv, true); }
Bytes AesCbcDecrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv) { return Run(cipher, key, iv, false); }

Bytes Md5(const Bytes& data) {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("the digest failed");
    // The buffer fits OpenSSL's largest digest; MD5 fills 16 bytes of it.
    digest.resize(size);
    return digest;
}

Bytes Base64Decode(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    const auto bad = [] { return std::invalid_argument("The input is not a valid Base-64 string."); };
    if (text.size() % 4 != 0) throw bad();
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            char c = text[i + static_cast<std::size_t>(j)];
            // Padding may stand only in the last two places of the last group. A letter after it
            // throws below, so "QQ=A" is refused.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                v[j] = 0;
                ++pad;
                continue;
            }
            if (pad > 0 || (v[j] = value(c)) < 0) throw bad();
        }
        // Four 6-bit values make 24 bits, and each pad drops one byte: "TWE=" has the values 19,
        // 22, 4 and 0 and gives the bytes 77 and 97.
        std::uint32_t n = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                          (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

std::string ToHex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high half goes first and small values keep their zero: 10 becomes "0a".
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 15]);
    }
    return text;
}

} // namespace engine::crypto
