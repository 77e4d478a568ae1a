/*
 * Covers what the player hears and sees of a song in the menu: previews, sound effects and the
 * moving bars. The preview tests commit a prepared catalogue to MusicCenter and drive its
 * BgmMusicPlayer, while the fake loader decides when a load finishes. With `deferred` set, a load
 * waits for FinishAll, and one more frame is stepped before its effect is checked. The effect and
 * bar tests share the same base fixture but need no catalogue. Delays, sweeps and bar heights are
 * measured in stepped frames, so the results do not depend on the speed of the machine.
 */
#include "songs/BgmMusicPlayer.h"
#include "songs/MusicCenter.h"
#include "songs/MusicView.h"
#include "songs/MusicViewImageBar.h"
#include "songs/Sounds.h"
#include "tests/songs/SongsFixture.h"

#include "data/settings/PlayerPrefData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "songs/GameManager.h"

using namespace game;

namespace {

// A catalogue of packaged songs (no network): p1..p3, whose clips the fake loader hands out.
class PreviewTest : public songtest::SongsTest {
protected:
    void SetUp() override {
        SongsTest::SetUp();
        // Nothing is fetched, but the tables are still needed: they are what marks "packaged.mp3"
        // as a packaged song when the list is parsed.
        songtest::BuildTables("http://127.0.0.1:1");
        // The listen value is in milliseconds, so each preview starts at 2.0 s.
        std::vector<songtest::SongSpec> specs;
        for (const char* id : {"p1", "p2", "p3"})
            specs.push_back(songtest::SongSpec(id, "https://cdn.test/packaged.mp3").Listen("2000"));
        auto catalogue = SongCatalogue::Parse(songtest::SongList(specs));
        // Each song its own packaged clip.
        for (auto& info : catalogue.ClipInfoList) {
            // Parsing gave the three songs the same address. Separate ones let a test load, drop
            // or release one song alone.
            info.AddressablePath = "Assets/Music/" + info.MusicId + ".mp3";
            // The list and the map hold separate copies, so the changed record is written to the
            // map as well.
            catalogue.ClipInfos[info.MusicId] = info;
            // 80000 frames at 8000 Hz make a clip of 10 s, well past the 2 s start offset.
            packaged->clips[info.AddressablePath] = songtest::Clip(info.MusicId, 80000);
        }
        // Takes over the catalogue, so the edits above have to come first; the player is fetched
        // from MusicCenter afterwards.
        MusicCenter::Instance()->Commit(std::move(catalogue));
        player = MusicCenter::Instance()->MusicPlayer;
        // Counts state changes, so a test can also show that a call changed nothing.
        player->OnMusicPlayingStateChanged.Add([this](BgmMusicPlayer*) { ++events; });
    }
    const MusicInfo& Song(const std::string& id) { return MusicCenter::Instance()->GetMusicInfo(id); }
    MusicPlayingState State(const std::string& id) { return player->GetPlayingState(id); }
    engine::Ref<BgmMusicPlayer> player;
    int events = 0;
};

TEST_F(PreviewTest, StatesFollowLoadPlayPauseAndStop) {
    EXPECT_EQ(State("p1"), MusicPlayingState::Stop);
    int ok = 0;
    // Holds the load back, so that the Loading state can be observed.
    packaged->deferred = true;
    player->PlayBgmInMain(Song("p1"), [&] { ++ok; });
    EXPECT_EQ(State("p1"), MusicPlayingState::Loading);
    EXPECT_EQ(events, 1);
    packaged->FinishAll();
    songtest::Frames(1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(State("p1"), MusicPlayingState::Playing);  // also during the start delay
    EXPECT_FLOAT_EQ(player->AudioSource->time(), 2.0f);
    ASSERT_NE(player->GetCurPlayingBgm(), nullptr);
    EXPECT_EQ(player->GetCurPlayingBgm()->musicId, "p1");
    // 30 frames are 0.48 s, enough for the start delay to end and the playing time to move on.
    songtest::Frames(30);
    EXPECT_GT(player->AudioSource->time(), 2.0f);

    // Already playing: success at once, no restart.
    const float at = player->AudioSource->time();
    player->PlayBgmInMain(Song("p1"), [&] { ++ok; });
    EXPECT_EQ(ok, 2);
    // Still 2: the repeated request calls its callback but raises no state change.
    EXPECT_EQ(events, 2);
    EXPECT_FLOAT_EQ(player->AudioSource->time(), at);

    player->Pause();
    EXPECT_EQ(State("p1"), MusicPlayingState::Pause);
    EXPECT_EQ(events, 3);
    packaged->deferred = false;
    player->PlayBgmInMain(Song("p1"));  // a paused song restarts from its offset
    songtest::Frames(1);
    EXPECT_EQ(State("p1"), MusicPlayingState::Playing);
    EXPECT_FLOAT_EQ(player->AudioSource->time(), 2.0f);

    player->Stop();
    EXPECT_EQ(State("p1"), MusicPlayingState::Stop);
    EXPECT_EQ(player->GetCurPlayingBgm(), nullptr);
    EXPECT_FALSE(player->AudioSource->clip());
}

TEST_F(PreviewTest, StoppingOrSwitchingWhileLoadingDropsTheLoad) {
    packaged->deferred = true;
    player->PlayBgmInMain(Song("p1"));
    player->Stop();
    EXPECT_EQ(State("p1"), MusicPlayingState::Stop);
    // One event for Loading and one for Stop.
    EXPECT_EQ(events, 2);
    // The load completes after the stop. It must neither start p1 nor leave a clip on the audio
    // source.
    packaged->FinishAll();
    songtest::Frames(1);
    EXPECT_EQ(State("p1"), MusicPlayingState::Stop);
    EXPECT_FALSE(player->AudioSource->clip());

    player->PlayBgmInMain(Song("p2"));
    player->PlayBgmInMain(Song("p3"));
    EXPECT_EQ(State("p2"), MusicPlayingState::Stop);
    EXPECT_EQ(State("p3"), MusicPlayingState::Loading);
    // Completes the loads of p2 and p3 together; only the song requested last may reach the audio
    // source.
    packaged->FinishAll();
    songtest::Frames(1);
    EXPECT_EQ(State("p3"), MusicPlayingState::Playing);
    EXPECT_EQ(player->AudioSource->clip()->name(), "p3");

    // Audio that cannot be loaded drops the song instead of leaving it Loading.
    SongClips::Instance()->Release("p1");
    // p1 was loaded earlier in this test. It is released from SongClips and removed from the
    // loader, so the next request has to load again and completes with no clip.
    packaged->clips.erase("Assets/Music/p1.mp3");
    bool started = false;
    player->PlayBgmInMain(Song("p1"), [&] { started = true; });
    EXPECT_EQ(State("p1"), MusicPlayingState::Loading);
    const int before = events;
    packaged->FinishAll();
    songtest::Frames(1);
    EXPECT_EQ(State("p1"), MusicPlayingState::Stop);
    // Dropping the song raises a single event, so listeners are told that Loading has ended.
    EXPECT_EQ(events, before + 1);
    EXPECT_FALSE(started);
    EXPECT_EQ(player->GetCurPlayingBgm(), nullptr);
}

TEST_F(PreviewTest, StoppedPreviewsAreFreedMoreThanTenSecondsLater) {
    MusicCenter::Instance()->MainSceneMode();
    auto clips = SongClips::Instance();
    // Each preview stops the one before, so p1 has been stopped longest when the waiting begins.
    for (const char* id : {"p1", "p2", "p3"}) {
        player->PlayBgmInMain(Song(id));
        songtest::Frames(1);
    }
    player->Stop();  // p3; p1 and p2 were stopped by the next preview
    ASSERT_TRUE(clips->HasClip("p1") && clips->HasClip("p2") && clips->HasClip("p3"));
    GameManager::Instance()->LevelMusicId = "p2";          // p2 goes to the ride
    player->PlayBgmInMain(Song("p3"));                     // p3 plays again
    songtest::Frames(1);

    // 9.9 s of real time: nothing is freed yet (the sweep looks every 5 s).
    songtest::Frames(99, 0.1f);
    EXPECT_TRUE(clips->HasClip("p1"));
    // Brings the wait to 15.9 s. More than one 5 s sweep interval then lies past the ten-second
    // limit, so a sweep must have found p1 whatever its phase.
    songtest::Frames(60, 0.1f);
    EXPECT_FALSE(clips->HasClip("p1"));
    // Exactly one handle is released. p2 is kept because it is the level's song, and p3 because it
    // is playing.
    EXPECT_EQ(packaged->releases, 1);
    EXPECT_TRUE(clips->HasClip("p2"));
    EXPECT_TRUE(clips->HasClip("p3"));
    EXPECT_EQ(State("p3"), MusicPlayingState::Playing);
}

TEST_F(PreviewTest, MusicVolumeFollowsTheSettings) {
    player->PlayBgmInMain(Song("p1"));
    songtest::Frames(1);
    // No frame is stepped before the check: the source follows the setting at once.
    PlayerPrefData::SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(player->AudioSource->volume(), 0.25f);
    PlayerPrefData::SetMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(player->AudioSource->volume(), 1.0f);
}

class SoundsTest : public songtest::SongsTest {};

TEST_F(SoundsTest, EffectsLoadByLabelAndFollowTheSoundVolume) {
    // One clip per enum value, named by its text, because the effects are looked up by that name.
    for (int i = 0; i < SoundNamesCount; ++i) packaged->soundClips.push_back(songtest::Clip(ToString(static_cast<SoundNames>(i))));
    // Set before loading, to show that newly made sources take the current volume and not just
    // later changes.
    PlayerPrefData::SetSoundVolume(0.5f);
    auto sounds = Sounds::Instance();
    sounds->Play(SoundNames::Die);  // before loading: nothing happens
    auto init = sounds->Initialize();
    ASSERT_TRUE(songtest::PumpUntil([&] { return init.IsCompleted(); }, std::chrono::seconds(5)));
    ASSERT_TRUE(sounds->audioSources);
    // Fixes the number of effects, so adding a SoundNames value needs a change here as well.
    ASSERT_EQ(sounds->audioSources->size(), 27u);
    auto countDown = sounds->audioSources->at("CountDown");
    EXPECT_FLOAT_EQ(countDown->volume(), 0.5f);
    EXPECT_FALSE(countDown->isPlaying());
    EXPECT_FALSE(countDown->playOnAwake());

    sounds->Play(SoundNames::CountDown);
    EXPECT_TRUE(countDown->isPlaying());
    // 10 frames are 0.16 s, past the 0.1 s checked next.
    songtest::Frames(10);
    EXPECT_GT(countDown->time(), 0.1f);
    sounds->Play(SoundNames::CountDown);  // restarts
    EXPECT_LT(countDown->time(), 0.01f);

    auto die = sounds->audioSources->at("Die");
    // The second argument is a delay in seconds. After 20 frames (0.32 s) the source already
    // counts as playing but stands at 0; after 40 (0.64 s) the delay of 0.5 s is over.
    sounds->Play(SoundNames::Die, 0.5f);
    EXPECT_TRUE(die->isPlaying());
    songtest::Frames(20);  // 0.32 s: still waiting
    EXPECT_FLOAT_EQ(die->time(), 0.0f);
    songtest::Frames(20);
    EXPECT_GT(die->time(), 0.0f);

    PlayerPrefData::SetSoundVolume(0.2f);
    // Walks the whole map, so a source that missed the change is reported by name.
    for (auto& [name, source] : *sounds->audioSources) EXPECT_FLOAT_EQ(source->volume(), 0.2f) << name;
    PlayerPrefData::SetSoundVolume(1.0f);
}

TEST_F(SoundsTest, AFailedLabelLoadLeavesNoEffects) {
    packaged->labelFails = true;
    engine::Log::Capture capture;
    auto sounds = Sounds::Instance();
    auto init = sounds->Initialize();
    songtest::Frames(2);
    // A failed label load does not fail the task. It leaves an empty map rather than a null one,
    // and both play calls below find no entry and do nothing.
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    ASSERT_TRUE(sounds->audioSources);
    EXPECT_TRUE(sounds->audioSources->empty());
    sounds->Play(SoundNames::Score);
    sounds->PlayOneShot(SoundNames::Score);
}

TEST(MusicBarMathTest, BarsRiseTowardTheTargetAndFallTowardRest) {
    // The factor is speed times dt, at most 1. Rising from 1 to 11 with dt 0.01 gives 0.3 and a
    // height of 4. Falling from 20 with dt 0.1 also gives 0.3, but aims at 1: 20 - 19 * 0.3 =
    // 14.3. In the fourth case the fall reaches 1 although the target was 19.9.
    struct Case { float y0, target, dt, expected; } cases[] = {
        {1, 11, 0.01f, 1 + 10 * 0.3f},       // rise: lerp toward the target at 30/s
        {1, 100, 0.1f, 100},                 // the lerp factor is clamped to 1
        {20, 5, 0.1f, 20 + (1 - 20) * 0.3f}, // fall: toward MinHeight (1) at 3/s, not toward 5
        {20, 19.9f, 1.0f, 1},
        {5, 5, 0.1f, 5},                     // equal counts as rising
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MusicBarMath::NextHeight(c.y0, c.target, c.dt, 30, 3, 1), c.expected) << c.y0 << " " << c.target;
    std::vector<float> spectrum(4, 1.0f);
    EXPECT_EQ(MusicBarMath::Bin(spectrum, 3), 1.0f);
    // An index past the end reads as silence, so a display may have more bars than the spectrum
    // has bins.
    EXPECT_EQ(MusicBarMath::Bin(spectrum, 4), 0.0f);
}

// A concrete type for AddComponent, with plain transforms as bars.
class BarView : public MusicView<engine::Transform> {};

TEST_F(SoundsTest, TheBarDisplaySpacesItsBarsAndSinksWhenClosed) {
    auto go = engine::GameObject::Create("Bars");
    auto view = go->AddComponent<BarView>();
    // Bar i stands at (i - 2) * 2 + 0.5, where 2 is half the bar count: -3.5 for the first bar and
    // 2.5 for the last. The settings have to be in place before Initialize, which builds the bars
    // from them.
    view->BarCount = 4;
    view->BarSpacing = 2;
    view->PaddingLeft = 0.5f;
    view->Bar = engine::GameObject::Create("Bar");
    view->Initialize();
    ASSERT_TRUE(view->Bars);
    ASSERT_EQ(view->Bars->size(), 4u);
    EXPECT_EQ(view->GetHalfBarCount(), 2);
    EXPECT_FLOAT_EQ((*view->Bars)[0]->localPosition().x, -3.5f);
    EXPECT_FLOAT_EQ((*view->Bars)[3]->localPosition().x, 2.5f);
    // The template is switched off after copying, so it does not show as an extra bar.
    EXPECT_FALSE(view->Bar->activeSelf());
    EXPECT_EQ((*view->Bars)[1]->localScale(), (engine::Vector3{1, 1, 0}));

    view->AudioSource = go->AddComponent<engine::AudioSource>();
    (*view->Bars)[2]->set_localScale({1, 9, 0});
    view->Close();
    engine::Player::Step(0.1f);
    // A closed view keeps sinking: one step of 0.1 s takes the height from 9 to 6.6.
    EXPECT_FLOAT_EQ((*view->Bars)[2]->localScale().y, 9 + (1 - 9) * 0.3f);
    // On, over silence: every target is 0, so the raised bar falls toward rest.
    view->Open();
    // Read after Open, so the check depends only on the step that follows.
    const float y = (*view->Bars)[2]->localScale().y;
    engine::Player::Step(0.1f);
    EXPECT_FLOAT_EQ((*view->Bars)[2]->localScale().y, y + (1 - y) * 0.3f);
}

// A concrete type for AddComponent, with images as bars.
class ImageBars : public MusicViewImageBar {};

TEST_F(SoundsTest, ImageBarsCopyTheTemplateImageAndTakeTheGradientColours) {
    auto go = engine::GameObject::Create<engine::RectTransform>("Bars");
    auto view = go->AddComponent<ImageBars>();
    view->BarCount = 4;
    engine::Gradient gradient;
    // Red at 0 and blue at 1. Bar j is coloured at j / 4, so the last of the four takes 0.75 and
    // none is fully blue.
    gradient.SetKeys({{engine::Color(1, 0, 0, 1), 0}, {engine::Color(0, 0, 1, 1), 1}}, {});
    view->Gradient = gradient;
    view->Bar = engine::GameObject::Create<engine::RectTransform>("Bar");
    auto rect = engine::RefCast<engine::RectTransform>(view->Bar->transform());
    // Size, pivot, sprite, type and raycast flag are given values the copies can be checked
    // against; they must be set before Initialize makes the copies.
    rect->set_sizeDelta({8, 20});
    rect->set_pivot({0.5f, 0});
    auto model = view->Bar->AddComponent<engine::Image>();
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    model->set_sprite(sprite);
    model->set_type(engine::Image::Type::Sliced);
    model->set_raycastTarget(false);
    view->Initialize();

    ASSERT_TRUE(view->Bars);
    ASSERT_EQ(view->Bars->size(), 4u);
    EXPECT_FALSE(view->Bar->activeSelf());
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        const auto& bar = (*view->Bars)[static_cast<std::size_t>(j)];
        ASSERT_TRUE(bar);
        // The template itself must not serve as a bar, since it is switched off.
        EXPECT_NE(bar, model);
        EXPECT_EQ(bar->sprite(), sprite);
        EXPECT_EQ(bar->type(), engine::Image::Type::Sliced);
        EXPECT_FALSE(bar->raycastTarget());
        // The copies carry the template's name without a suffix.
        EXPECT_EQ(bar->gameObject()->name(), "Bar");
        // Each copy is active even though the template is not.
        EXPECT_TRUE(bar->gameObject()->activeSelf());
        auto barRect = engine::RefCast<engine::RectTransform>(bar->transform());
        ASSERT_TRUE(barRect);
        EXPECT_EQ(barRect->sizeDelta(), (engine::Vector2{8, 20}));
        EXPECT_EQ(barRect->pivot(), (engine::Vector2{0.5f, 0}));
        EXPECT_EQ(bar->color(), gradient.Evaluate(static_cast<float>(j) / 4.0f));
    }
}

} // namespace
