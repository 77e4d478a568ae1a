#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Player.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct AudioSourceTest : ::testing::Test {
    void SetUp() override {
        Audio::UseNullDevice();
        Player::Reset();
    }
    void TearDown() override {
        Player::Reset();
        AudioListener::set_pause(false);
        AudioListener::set_volume(1.0f);
    }
    static std::shared_ptr<AudioClip> Clip(float seconds) {
        return AudioClip::Create("clip", static_cast<int>(48000 * seconds), 1, 48000);
    }
};

} // namespace

TEST_F(AudioSourceTest, PlaybackFollowsThePlayerClockIncludingTheDelayedStart) {
    auto go = GameObject::Create("Preview");
    auto src = go->AddComponent<AudioSource>();
    src->set_playOnAwake(false);
    src->set_loop(true);
    src->set_clip(Clip(4.0f));
    src->set_time(1.5f);
    src->PlayDelayed(0.2f);
    EXPECT_TRUE(src->isPlaying());
    for (int i = 0; i < 10; ++i) Player::Step(0.05f);   // 0.5 s: 0.2 s wait, then 0.3 s of play
    EXPECT_NEAR(src->time(), 1.8f, 1e-4f);
    src->Pause();
    Player::Step(0.5f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NEAR(src->time(), 1.8f, 1e-4f);
    src->Play();                                         // from a pause: continues at the position
    Player::Step(0.1f);
    EXPECT_NEAR(src->time(), 1.9f, 1e-4f);
    src->Play();                                         // already playing: restarts
    EXPECT_EQ(src->timeSamples(), 0);
    AudioListener::set_pause(true);
    Player::Step(0.5f);
    EXPECT_EQ(src->timeSamples(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDestructionStops) {
    auto go = GameObject::Create("Fx");
    go->SetActive(false);
    auto src = go->AddComponent<AudioSource>();
    src->set_clip(Clip(1.0f));
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    src->PlayOneShot(Clip(0.5f));
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    Object::Destroy(go);
    Player::Step(0.1f);
    EXPECT_FALSE(src);
}
