/*
 * Checks two areas: loading text resources by name from a content root, and choosing the system
 * language from locale strings. The content root and the language override are static settings
 * that outlive a test, so the tests that change them set them again before they end. The
 * environment test uses the same mapping that the table test covers, and adds the order in which
 * variables and the override win.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;

TEST(Resources, LoadsByNameFromTheContentRootAndRefusesPathsOutsideIt) {
    rrtest::TempDir root;
    std::filesystem::create_directories(root.path() / "Resources" / "sub");
    // Binary mode keeps the CRLF and the UTF-8 bytes as written; the expectation below has the
    // same bytes, so loading must not translate line ends.
    std::ofstream(root.path() / "Resources" / "Language.txt", std::ios::binary) << "id\t\xE4\xB8\xAD\r\n";
    std::ofstream(root.path() / "Resources" / "sub" / "Data.bytes", std::ios::binary) << "b";
    // Lies beside Resources, not in it, so the refused names below point at a file that really
    // exists.
    std::ofstream(root.path() / "secret.txt") << "s";
    Resources::SetContentRoot(root.str());

    EXPECT_EQ(Resources::LoadText("Language"), std::optional<std::string>("id\t\xE4\xB8\xAD\r\n"));
    EXPECT_EQ(Resources::LoadText("sub/Data"), std::optional<std::string>("b"));
    EXPECT_FALSE(Resources::LoadText("Missing"));
    EXPECT_FALSE(Resources::LoadText("Language.txt"));   // names carry no extension
    Log::Capture log;
    EXPECT_FALSE(Resources::LoadText("../secret"));
    // An absolute path needs its own case: joining one with std::filesystem's operator/ discards
    // the left side, root included.
    EXPECT_FALSE(Resources::LoadText((root.path() / "secret").string()));
    EXPECT_FALSE(Resources::LoadText(""));
    Resources::SetContentRoot("");
}

TEST(Resources, DefaultRootIsTheRepositoryContentFolder) {
    // Compares the files' identity, not the spelling of the paths, and needs both to exist.
    EXPECT_TRUE(std::filesystem::equivalent(Resources::contentRoot(), std::string(RR_SOURCE_DIR) + "/content"));
    EXPECT_TRUE(Resources::LoadText("Language").has_value());
}

TEST(SystemLanguage, MapsLocaleNames) {
    struct Case { const char* locale; SystemLanguage expected; };
    // A script tag outranks the region: zh-Hant-CN is traditional although CN alone would mean
    // simplified.
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},     {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},      {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},                    {"zh.UTF-8", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},           {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"pt_BR", SystemLanguage::Portuguese},              {"de_DE@euro", SystemLanguage::German},
        {"C", SystemLanguage::Unknown},                     {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},                      {"nl_NL", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(SystemLanguage, ComesFromTheEnvironmentInLocalePrecedenceUnlessOverridden) {
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    ::unsetenv("LC_MESSAGES");
    ::setenv("LC_ALL", "", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    // LC_ALL now beats LANG, which still says ja_JP. The changed answer also shows that the
    // environment is read again after the first call.
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional);
    Application::SetSystemLanguage(SystemLanguage::Korean);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
    // Clearing the override brings the environment's answer back.
    Application::SetSystemLanguage(std::nullopt);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional);
}
