#pragma once
#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// Container formats a caller may name; decoding detects the real format from the bytes and uses
// the hint only when detection fails (MPEG streams without a header).
enum class AudioType { UNKNOWN, WAV, OGGVORBIS, MPEG, FLAC, AIFF };

// Decoded audio: interleaved 32-bit float samples, `samples()` frames of `channels()` values.
// The samples are fixed once the clip is handed to a voice, except through SetData.
class AudioClip : public Asset {
public:
    // A silent clip of the given size (throws std::invalid_argument for non-positive values).
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels, int frequency);
    // Decodes WAV, OGG (Vorbis/Opus), FLAC, AIFF or MP3 bytes. Returns null and sets error on failure.
    static std::shared_ptr<AudioClip> Decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                             std::string* error = nullptr, AudioType hint = AudioType::UNKNOWN);
    static std::shared_ptr<AudioClip> Decode(const std::uint8_t* data, std::size_t size, const std::string& name,
                                             std::string* error = nullptr, AudioType hint = AudioType::UNKNOWN);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string* error = nullptr);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames (samples per channel).
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
    AudioDataLoadState loadState() const { return loadState_; }
    // The data of a decoded clip is always resident; these keep the engine's calls meaningful.
    bool LoadAudioData();
    bool UnloadAudioData();
    // Copies interleaved samples starting at frame offsetSamples (wrapping around the end).
    bool GetData(float* data, std::size_t count, int offsetSamples) const;
    bool SetData(const float* data, std::size_t count, int offsetSamples);
    const std::vector<float>& Data() const { return data_; }

private:
    AudioClip() = default;
    int channels_ = 0;
    int frequency_ = 0;
    int frames_ = 0;
    std::vector<float> data_;
    AudioDataLoadState loadState_ = AudioDataLoadState::Loaded;
};

} // namespace engine
