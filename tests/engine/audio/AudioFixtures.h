#pragma once
// Audio fixtures written with libsndfile at test time.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace rrtest {

// A sine of `freq` Hz, `seconds` long, with `channels` identical channels, encoded in `format`
// (SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, ...).
inline std::vector<std::uint8_t> EncodeSine(const std::filesystem::path& dir, int format, int rate, int channels,
                                            double seconds, double freq, float amplitude = 0.5f) {
    const auto path = dir / ("fixture_" + std::to_string(format) + "_" + std::to_string(rate) + ".bin");
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!sf) return {};
    const auto frames = static_cast<sf_count_t>(seconds * rate);
    std::vector<float> data(static_cast<std::size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<std::size_t>(i * channels + c)] =
                amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * freq * static_cast<double>(i) / rate));
    sf_writef_float(sf, data.data(), frames);
    sf_close(sf);
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace rrtest
