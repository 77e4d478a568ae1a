#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

using namespace engine;

namespace {

// A mono clip whose sample value at frame i is i / frames, so the output tells the position.
std::shared_ptr<AudioClip> RampClip(int frames, int rate) {
    auto clip = AudioClip::Create("ramp", frames, 1, rate);
    std::vector<float> d(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) d[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    clip->SetData(d.data(), d.size(), 0);
    return clip;
}

std::shared_ptr<AudioClip> SineClip(double freq, int rate, double seconds, float amp = 0.8f) {
    const int frames = static_cast<int>(rate * seconds);
    auto clip = AudioClip::Create("sine", frames, 1, rate);
    std::vector<float> d(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        d[static_cast<std::size_t>(i)] = amp * static_cast<float>(std::sin(2 * std::numbers::pi * freq * i / rate));
    clip->SetData(d.data(), d.size(), 0);
    return clip;
}

struct MixerFixture : ::testing::Test {
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create(1000);
    NullAudioDevice device{mixer};
    std::shared_ptr<AudioVoice> voice = mixer->CreateVoice();
};

} // namespace

TEST_F(MixerFixture, PlayAdvancesWithTheDeviceClockAndStopsAtTheEnd) {
    voice->SetClip(RampClip(2000, 1000));   // 2 s
    EXPECT_FALSE(voice->isPlaying());
    voice->Play();
    EXPECT_TRUE(voice->isPlaying());
    device.Advance(0.5);
    EXPECT_FLOAT_EQ(voice->time(), 0.5f);
    EXPECT_EQ(voice->timeSamples(), 500);
    device.Advance(1.6);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->timeSamples(), 0);     // a natural end rewinds
}

TEST_F(MixerFixture, SeekPauseResumeAndStop) {
    voice->SetClip(RampClip(2000, 1000));
    voice->SetTime(1.25f);
    EXPECT_EQ(voice->timeSamples(), 1250);
    voice->Play();
    device.Advance(0.25);
    EXPECT_FLOAT_EQ(voice->time(), 1.5f);
    voice->Pause();
    EXPECT_FALSE(voice->isPlaying());
    device.Advance(1.0);
    EXPECT_FLOAT_EQ(voice->time(), 1.5f);
    voice->UnPause();
    device.Advance(0.1);
    EXPECT_FLOAT_EQ(voice->time(), 1.6f);
    voice->SetTimeSamples(100);
    EXPECT_EQ(voice->timeSamples(), 100);
    voice->Stop();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->timeSamples(), 0);
    // Seeking clamps into the clip.
    voice->SetTime(99.0f);
    EXPECT_EQ(voice->timeSamples(), 1999);
    voice->SetTime(-3.0f);
    EXPECT_EQ(voice->timeSamples(), 0);
}

TEST_F(MixerFixture, PlayOnAPlayingVoiceRestartsFromTheStart) {
    voice->SetClip(RampClip(2000, 1000));
    voice->Play();
    device.Advance(0.7);
    voice->Play();
    EXPECT_EQ(voice->timeSamples(), 0);
    device.Advance(0.2);
    EXPECT_EQ(voice->timeSamples(), 200);
}

TEST_F(MixerFixture, DelayedPlayCountsAsPlayingAndStartsAtTheSetPosition) {
    voice->SetClip(RampClip(2000, 1000));
    voice->SetTime(0.5f);
    voice->PlayDelayed(0.2f);
    EXPECT_TRUE(voice->isPlaying());
    device.Advance(0.15);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FLOAT_EQ(voice->time(), 0.5f);
    device.Advance(0.15);                    // 0.1 s after the delay ran out
    EXPECT_FLOAT_EQ(voice->time(), 0.6f);
}

TEST_F(MixerFixture, LoopWrapsAndPitchScalesTheRate) {
    voice->SetClip(RampClip(1000, 1000));
    voice->SetLoop(true);
    voice->Play();
    device.Advance(2.25);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->timeSamples(), 250);
    voice->Stop();
    voice->SetLoop(false);
    voice->SetPitch(2.0f);
    voice->Play();
    device.Advance(0.25);
    EXPECT_EQ(voice->timeSamples(), 500);
    // A clip at another rate is resampled: a 500 Hz clip advances half as many frames.
    voice->SetPitch(1.0f);
    voice->SetClip(RampClip(1000, 500));
    voice->Play();
    device.Advance(0.5);
    EXPECT_EQ(voice->timeSamples(), 250);
    EXPECT_FLOAT_EQ(voice->time(), 0.5f);
}

TEST_F(MixerFixture, VolumeScalesTheOutputAndTheListenerPauses) {
    auto clip = AudioClip::Create("dc", 4000, 1, 1000);
    std::vector<float> ones(4000, 1.0f);
    clip->SetData(ones.data(), ones.size(), 0);
    voice->SetClip(clip);
    voice->SetVolume(0.25f);
    voice->Play();
    float out[8];
    mixer->Render(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);   // mono goes to both channels
    float hist[4];
    ASSERT_TRUE(voice->GetOutputData(hist, 4, 1));
    EXPECT_FLOAT_EQ(hist[3], 0.25f);
    voice->SetVolume(7.0f);
    EXPECT_FLOAT_EQ(voice->volume(), 1.0f);
    mixer->SetPaused(true);
    const int before = voice->timeSamples();
    device.Advance(0.5);
    EXPECT_EQ(voice->timeSamples(), before);
}

TEST(AudioSpectrum, ASinePeaksAtItsBinWithEveryWindow) {
    const int rate = 48000;
    auto mixer = AudioMixer::Create(rate);
    NullAudioDevice device(mixer);
    auto voice = mixer->CreateVoice();
    // Bin width is rate / 2 / count = 23.4375 Hz for 1024 bins; 3000 Hz lands on bin 128.
    voice->SetClip(SineClip(3000.0, rate, 1.0));
    voice->SetLoop(true);
    voice->Play();
    device.Advance(0.2);
    for (FFTWindow w : {FFTWindow::Rectangular, FFTWindow::Hamming, FFTWindow::Blackman, FFTWindow::BlackmanHarris}) {
        std::vector<float> bins(1024);
        ASSERT_TRUE(voice->GetSpectrumData(bins.data(), 1024, 0, w));
        auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
        EXPECT_EQ(peak, 128) << static_cast<int>(w);
        EXPECT_NEAR(bins[128], 0.4f, 0.02f) << static_cast<int>(w);  // amplitude / 2
        EXPECT_LT(bins[300], 0.01f);
    }
    std::vector<float> bins(256);
    EXPECT_FALSE(voice->GetSpectrumData(bins.data(), 100, 0, FFTWindow::Blackman));  // not a power of two
    EXPECT_FALSE(voice->GetSpectrumData(bins.data(), 256, 2, FFTWindow::Blackman));  // no such channel
    voice->Stop();
    ASSERT_TRUE(voice->GetSpectrumData(bins.data(), 256, 1, FFTWindow::Blackman));
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
}

TEST(AudioDeviceSelection, FailureToOpenTheOutputFallsBackToTheNullDevice) {
    Log::Capture capture;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::OpenOutputDevice());
    EXPECT_TRUE(Audio::Device().IsNull());
    EXPECT_TRUE(capture.Contains("using the null device"));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (Audio::OpenOutputDevice()) {
        EXPECT_FALSE(Audio::Device().IsNull());
    }
    Audio::UseNullDevice();
    EXPECT_TRUE(Audio::Device().IsNull());
    unsetenv("SDL_AUDIODRIVER");
}
