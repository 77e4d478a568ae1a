// The bundled content through the default packaged-asset binding: the engine's asset database
// over content/catalog.json.
#include "songs/MusicInfo.h"
#include "songs/PackagedAssets.h"
#include "songs/Sounds.h"
#include "tests/songs/SongsFixture.h"

#include "engine/assets/PackagedAssets.h"
#include "engine/core/Player.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

using namespace game;

namespace {

// Derives from the plain test class rather than SongsTest, because SongsTest installs a fake
// loader and these tests need the default one.
class PackagedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::Reset();
        engine::PackagedAssets::Reset();
        engine::Resources::SetContentRoot(RR_SOURCE_DIR "/content");
        // With no loader set, Current() falls back to the default binding.
        PackagedAssets::SetCurrent(nullptr);
    }
    void TearDown() override {
        engine::Player::Reset();
        engine::PackagedAssets::Reset();
        // The content root is static, so it is cleared for the tests that follow.
        engine::Resources::SetContentRoot("");
    }
    // A path that cannot be opened yields no text, and parse then throws, which fails the calling
    // test.
    static nlohmann::json ReadJson(const std::string& path) {
        std::ifstream in(std::string(RR_SOURCE_DIR) + "/content/" + path);
        return nlohmann::json::parse(in);
    }
    // Pumps the player loop until the handle is done, then returns its result. A timeout or a
    // failed load is recorded without ending the test, so callers still assert on the returned
    // pointer before using it.
    template <typename T>
    static std::shared_ptr<T> Await(const std::shared_ptr<AssetHandle<T>>& h, const std::string& what) {
        EXPECT_TRUE(songtest::PumpUntil([&] { return h->IsDone(); }, std::chrono::seconds(10))) << what;
        EXPECT_TRUE(h->Succeeded()) << what;
        return h->Result();
    }
    rrtest::TempDataDir data;
};

TEST_F(PackagedContentTest, EverySoundEffectLoadsFromTheSoundLabel) {
    auto sounds = Sounds::Instance();
    auto init = sounds->Initialize();
    ASSERT_TRUE(songtest::PumpUntil([&] { return init.IsCompleted(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    ASSERT_TRUE(sounds->audioSources);
    // Equal sizes together with the lookups below prove a one-to-one match: an effect without a
    // clip and a clip without an effect both fail.
    EXPECT_EQ(sounds->audioSources->size(), static_cast<std::size_t>(SoundNamesCount));
    for (int i = 0; i < SoundNamesCount; ++i) {
        // The text of the enum value is the key, so a renamed clip or enum value breaks the
        // lookup.
        const std::string name = ToString(static_cast<SoundNames>(i));
        auto it = sounds->audioSources->find(name);
        ASSERT_NE(it, sounds->audioSources->end()) << name;
        ASSERT_TRUE(it->second->clip()) << name;
        EXPECT_EQ(it->second->clip()->name(), name);
        // The lower bound catches a clip that decodes to nothing.
        EXPECT_GT(it->second->clip()->length(), 0.04f) << name;
    }
}

TEST_F(PackagedContentTest, DemoCoversAndPackagedSongsLoadAndReleaseThroughTheDatabase) {
    std::ifstream list(RR_SOURCE_DIR "/content/demo/songs.json");
    const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    const auto songs = engine::json::FromJson<std::vector<MusicInfo>>(text);
    ASSERT_EQ(songs.size(), 5u);
    for (const auto& song : songs) {
        CoverInfo cover(song);
        // The demo covers must resolve to packaged addresses; otherwise AddressablePath would not
        // be what the loader needs.
        ASSERT_EQ(cover.AddressType, AddressType::Local) << cover.MusicId();
        auto h = PackagedAssets::Current().LoadTexture(cover.AddressablePath);
        auto texture = Await(h, cover.AddressablePath);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 256);
        EXPECT_EQ(texture->height(), 256);
        EXPECT_GT(texture->GetPixel(128, 250).a, 0.99f); // decoded, opaque
        h->Release();
        // The count reaches 0 while `texture` still points at the image: it follows handles, not
        // shared pointers. A load that took a second reference would leave 1 here.
        EXPECT_EQ(engine::PackagedAssets::ReferenceCount(cover.AddressablePath), 0);
    }

    // Every packaged song and level the design tables name.
    auto tables = ReadJson("GameData/Table/tableData.json");
    // Song addresses come from localClip, level addresses from loacalMusicJson, and each
    // TutorialLevel row adds one to both lists.
    std::vector<std::string> clips, levels;
    for (const auto& row : tables["localClip"]["Data"]) clips.push_back(row["loadPath"]);
    for (const auto& row : tables["loacalMusicJson"]["Data"]) levels.push_back(row["loadPath"]);
    for (const auto& row : tables["TutorialLevel"]["Data"]) {
        clips.push_back(row["clipLoadPath"]);
        levels.push_back(row["musicJson"]);
    }
    // With no addresses the loop below would pass without checking anything.
    ASSERT_FALSE(clips.empty());
    for (const auto& address : clips) {
        auto h = PackagedAssets::Current().LoadAudioClip(address);
        auto clip = Await(h, address);
        ASSERT_TRUE(clip) << address;
        EXPECT_GT(clip->length(), 5.0f) << address;
        h->Release();
    }
    for (const auto& address : levels) {
        // Levels are text assets and are loaded straight from the engine's database.
        // WaitForCompletion finishes the load here, so no frames are pumped.
        auto h = engine::PackagedAssets::LoadAssetAsync<engine::TextAsset>(address);
        h.WaitForCompletion();
        ASSERT_EQ(h.Status(), engine::AsyncOperationStatus::Succeeded) << address;
        EXPECT_TRUE(nlohmann::json::parse(h.Result()->text()).contains("RoadClips")) << address;
        // Comes after the text has been read, since the handle gives up its asset here.
        engine::PackagedAssets::Release(h);
    }

    // A missing address fails the handle rather than hanging it.
    auto missing = PackagedAssets::Current().LoadTexture("Assets/GameData/Covers/none.png");
    EXPECT_TRUE(songtest::PumpUntil([&] { return missing->IsDone(); }, std::chrono::seconds(5)));
    EXPECT_FALSE(missing->Succeeded());
}

} // namespace
