/*
 * Loads the packaged language file through LanguageManager and goes through the ten languages,
 * looking up a fixed list of ids in each. Preferences, content root and manager are process-wide,
 * so the test resets them before its first lookup and again at the end.
 */
#include "data/settings/LanguageManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace game;

// The packaged text file loads in every language and has a text for every id the screens use.
TEST(LanguageContent, EveryScreenTextExistsInAllTenLanguages) {
    rrtest::TempDataDir data;
    engine::PlayerPrefs::Unload();
    engine::Resources::SetContentRoot(std::string(RR_SOURCE_DIR) + "/content");
    LanguageManager::ClearToNull();

    const int ids[] = {
        1000001, 1000004, 1000010, 1001001, 1001002, 1001003, 1001004, 1001005, 1002001, 1002002, 1002003,
        1002004, 1002005, 1002006, 1002007, 1002008, 1002009, 1002010, 1002011, 1003001, 1004001, 1005001,
        1005002, 1005003, 1005004, 1005005, 1005006, 1005007, 1005008, 1005010, 1006001, 1006002, 1007001,
        1007002, 1007003, 1008001, 1008002, 1008003, 1008004, 1009001, 1010001, 1010002, 1010003, 1010004,
        1011001, 1011002, 1011003, 1011004, 1011005, 1011006, 1012001, 1012002, 1012003, 1012004, 1012005,
        1012006, 1013001, 1014001, 1014002, 1014003, 1014004, 1014005, 1014006, 1014007, 1015001, 1015002,
        1015003, 1016001, 1016002, 1016003, 1017001,
    };
    // Texts that are formats, with their number of "%s" markers.
    const std::pair<int, size_t> formats[] = {{1000001, 1}, {1000004, 1}, {1000010, 2}, {1002008, 1}, {1002011, 1}};

    // The first call creates the manager and loads the file, so the content root has to be set
    // before it.
    auto& m = LanguageManager::Instance();
    for (int language = 0; language < 10; ++language) {
        SCOPED_TRACE(language);
        m.ChangeLanguage(static_cast<LanguageType>(language));
        for (int id : ids) {
            std::string text = m.GetValue(id);
            // A missing id yields NONE_TEXT, which is not empty, so both this check and the next
            // are needed.
            EXPECT_NE(text, LanguageManager::NONE_TEXT) << id;
            EXPECT_FALSE(text.empty()) << id;
        }
        for (auto [id, markers] : formats) {
            std::string text = m.GetValue(id);
            size_t count = 0;
            // Stepping by 2 moves past the marker just found. In "Coins %s and %s" the hits are at
            // 6 and 13, which gives a count of 2.
            for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++count;
            EXPECT_EQ(count, markers) << id;
        }
    }
    // Leaves no manager holding the packaged texts for a later test in the same process.
    LanguageManager::ClearToNull();
    engine::PlayerPrefs::Unload();
    engine::Resources::SetContentRoot("");
}
