/*
 * Encodes short sine tones in several formats, decodes them through AudioClip and compares
 * channels, rate, length and loudness. It also checks that other bytes are refused with a message
 * and that sample access wraps round.
 */
#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct FormatCase {
    const char* name;
    int format;
    bool lossy;
};
} // namespace

TEST(AudioClip, DecodesWavOggFlacAndMp3FromBytes) {
    rrtest::TempDir dir;
    const FormatCase cases[] = {
        {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, false},
        {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, true},
        {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, false},
        {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = rrtest::EncodeSine(dir.path(), c.format, 44100, 2, 0.5, 440.0);
        ASSERT_FALSE(bytes.empty());
        std::string error;
        // Only MP3 is announced by type; the other formats are passed as UNKNOWN and must be
        // recognised from their bytes.
        auto clip = AudioClip::Decode(bytes, "song", &error, c.format == (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) ? AudioType::MPEG : AudioType::UNKNOWN);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), "song");
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frequency(), 44100);
        // Lossy encoders add priming frames; the length stays close.
        if (c.lossy) {
            EXPECT_NEAR(clip->length(), 0.5f, 0.06f);
        } else {
            // Half a second at 44100 frames per second; the count is per channel, so stereo does
            // not double it.
            EXPECT_EQ(clip->samples(), 22050);
        }
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
        float peak = 0;
        for (float v : clip->Data()) peak = std::max(peak, std::abs(v));
        EXPECT_NEAR(peak, 0.5f, 0.08f);
    }
}

TEST(AudioClip, RejectsBodiesThatAreNotAudio) {
    rrtest::TempDir dir;
    auto wav = rrtest::EncodeSine(dir.path(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 0.5, 440.0);
    // The first 44 bytes hold the WAV header and no samples, so a valid header alone is not
    // enough.
    std::vector<std::uint8_t> headerOnly(wav.begin(), wav.begin() + 44);
    const std::vector<std::vector<std::uint8_t>> bad = {
        {}, {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'}, std::vector<std::uint8_t>(3000, 0x42), headerOnly};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        std::string error;
        EXPECT_FALSE(AudioClip::Decode(bad[i], "x", &error)) << i;
        EXPECT_NE(error.find("Failed to decode audio"), std::string::npos) << i;
    }
}

TEST(AudioClip, GetAndSetDataWrapAroundTheEnd) {
    auto clip = AudioClip::Create("c", 4, 1, 1000);
    const float in[] = {1, 2, 3, 4, 5};
    // Writing five values from offset 2 into four samples puts 1 and 2 at positions 2 and 3, wraps
    // to put 3 and 4 at 0 and 1, then overwrites position 2 with 5. The clip ends as 3, 4, 5, 2.
    ASSERT_TRUE(clip->SetData(in, 5, 2));
    float out[4];
    ASSERT_TRUE(clip->GetData(out, 4, 0));
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{3, 4, 5, 2}));
    // 4 samples at 1000 per second last 0.004 seconds.
    EXPECT_FLOAT_EQ(clip->length(), 0.004f);
    EXPECT_THROW(AudioClip::Create("c", 0, 1, 1000), std::invalid_argument);
}
