/*
 * Exercises AES encryption through its byte and Base64 overloads, the key and IV lookup in the
 * preference store, and the MD5 digest of a file. The cipher is checked against fixed expected
 * bytes as well as by a round trip, since a round trip alone would also pass with a different mode
 * or padding used on both sides.
 */
#include "data/save/AesEncryptTools.h"
#include "data/save/SaveDataConfig.h"
#include "engine/core/File.h"
#include "engine/crypto/Crypto.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using game::AesEncryptTools;
using Bytes = AesEncryptTools::Bytes;

// Turns each pair of hex digits into one byte, so "0a1b" gives 0x0a and 0x1b. Give it an even
// number of digits: an odd last one would become a byte by itself.
Bytes Hex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Returns the message of a std::exception, or "no error" when run finishes. That text contains
// none of the strings searched for below, so a missing error fails the check.
std::string ErrorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// A published AES-256-CBC vector (first block); PKCS#7 adds one block of padding.
TEST(AesEncryptTools, EncryptsWithTheCipherDefaultsAndRoundTrips) {
    const Bytes key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    Bytes cipher = AesEncryptTools::AesEncrypt(plain, key, iv);
    ASSERT_EQ(cipher.size(), 32u);
    // The vector covers the first block only; the second holds the encrypted padding.
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16), Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
    EXPECT_EQ(AesEncryptTools::AesDecrypt(cipher, key, iv), plain);
    // The text overloads take Base64.
    const std::string key64 = "YD7qGPASjj7np61btT18yK57VBl8BRqEWKlPjmcO0/H=", iv64 = "AAECAwQFBgcICQoLDA0ODw==";
    EXPECT_EQ(AesEncryptTools::AesEncrypt(plain, key64, iv64), cipher);
    EXPECT_EQ(AesEncryptTools::AesDecrypt(cipher, key64, iv64), plain);

    // Each of these four calls has one empty input, and the message must name that argument.
    EXPECT_NE(ErrorOf([&] { AesEncryptTools::AesEncrypt(Bytes{}, key, iv); }).find("'plainText'"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { AesEncryptTools::AesDecrypt(Bytes{}, key, iv); }).find("'cipherText'"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { AesEncryptTools::AesEncrypt(plain, Bytes{}, iv); }).find("'Key'"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { AesEncryptTools::AesEncrypt(plain, key, Bytes{}); }).find("'IV'"), std::string::npos);
    // Here the key is present but has 5 bytes, while AES takes 16, 24 or 32.
    EXPECT_THROW(AesEncryptTools::AesEncrypt(plain, Bytes(5, 1), iv), std::invalid_argument);
    EXPECT_THROW(AesEncryptTools::AesEncrypt(plain, std::string("not base64!"), iv64), std::invalid_argument);
    Bytes damaged = cipher;
    // Changing the last byte garbles the final decrypted block, which holds the padding, so
    // removing the padding fails.
    damaged.back() ^= 0x55;
    EXPECT_THROW(AesEncryptTools::AesDecrypt(damaged, key, iv), std::runtime_error);
}

// The key and IV are settings, not constants of the program.
TEST(AesEncryptTools, KeyAndIvComeFromThePreferenceStore) {
    rrtest::TempDataDir dir;
    // The temporary data directory has to be in place before the store is unloaded and read again.
    engine::PlayerPrefs::Unload();
    EXPECT_EQ(game::SaveDataConfig::AES_KEY(), "");
    // With neither preference set, encryption is refused; no built-in key steps in.
    EXPECT_THROW(AesEncryptTools::AesEncrypt(Bytes{1}, game::SaveDataConfig::AES_KEY(), game::SaveDataConfig::AES_IV()),
                 std::invalid_argument);
    engine::PlayerPrefs::SetString(game::SaveDataConfig::AES_KEY_PREF, "YD7qGPASjj7np61btT18yK57VBl8BRqEWKlPjmcO0/H=");
    engine::PlayerPrefs::SetString(game::SaveDataConfig::AES_IV_PREF, "AAECAwQFBgcICQoLDA0ODw==");
    const Bytes plain{1, 2, 3};
    Bytes cipher = AesEncryptTools::AesEncrypt(plain, game::SaveDataConfig::AES_KEY(), game::SaveDataConfig::AES_IV());
    EXPECT_EQ(AesEncryptTools::AesDecrypt(cipher, game::SaveDataConfig::AES_KEY(), game::SaveDataConfig::AES_IV()), plain);
    engine::PlayerPrefs::Unload();
}

TEST(MD5Code, HashesAFileInLowerCaseHex) {
    rrtest::TempDir dir;
    const std::string path = (dir.path() / "abc.txt").string();
    engine::File::WriteAllText(path, "abc");
    EXPECT_EQ(game::MD5Code::GetMD5HashFromFile(path), "900150983cd24fb0d6963f7d28e17f72");
    engine::File::WriteAllText(path, "");
    // An empty file has a digest of its own and is no error.
    EXPECT_EQ(game::MD5Code::GetMD5HashFromFile(path), "d41d8cd98f00b204e9800998ecf8427e");
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(ErrorOf([&] { game::MD5Code::GetMD5HashFromFile(path + ".missing"); }).rfind("GetMD5HashFromFile() fail,error:", 0), 0u);
}

} // namespace
