// Generates the bundled demo content: a few short songs synthesised here (drums, bass, pad and
// a pentatonic lead), a cover picture for each, a level file whose tones follow the song's beat,
// the song list that the content server serves, the tutorial's song and level, and the game's
// short sound effects. The covers, level files and song list come out byte for byte the same on
// every run; the OGG files carry a random stream serial number (chosen by the encoder library),
// so their bytes differ between runs while the encoded audio does not.
//
//   demo-content-gen [output folder]      (default: content/demo of the source tree)
#include "engine/net/ContentServer.h"

#include <nlohmann/json.hpp>
#include <sndfile.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;

// One row drives all the output of a song: bpm, bars, root and seed shape the audio and the level,
// the colours paint the cover, and the text fields go into the song list as they are.
struct Song {
    const char* id;
    const char* title;
    const char* artist;
    const char* style;
    double bpm;
    int bars;
    int root;            // MIDI note of the key's root (minor key)
    // The melody, the cover and the level each start their own generator from this value (seed,
    // seed * 7 + 3, seed * 13 + 5). Extra draws in one of them therefore leave the other two
    // unchanged.
    std::uint32_t seed;
    const char* unlockType;
    const char* unlockCost;
    const char* speed;
    const char* mood;
    // Packed as 0xRRGGBB. colorA is the top row of the cover and colorB the bottom row, with a
    // straight blend between them.
    std::uint32_t colorA, colorB;
};

const Song kSongs[] = {
    {"demo_01", "Neon Sunrise", "Rhythm Rider Band", "Electronic", 120, 20, 57, 11, "free", "0", "medium", "bright", 0xff6a3d, 0x3a1c71},
    {"demo_02", "Midnight Circuit", "Rhythm Rider Band", "Synthwave", 128, 22, 52, 23, "free", "0", "fast", "dark", 0x00c6ff, 0x0b1a3a},
    {"demo_03", "Desert Highway", "The Demo Riders", "Rock", 96, 16, 50, 37, "coin", "200", "slow", "warm", 0xf7b733, 0x7a2e0e},
    {"demo_04", "Cloud Runner", "The Demo Riders", "Drum and Bass", 140, 22, 55, 41, "video", "0", "fast", "airy", 0x9be15d, 0x0f5257},
    {"demo_05", "Harbour Lights", "Rhythm Rider Band", "Pop", 108, 18, 53, 59, "coin", "0", "medium", "calm", 0xf953c6, 0x2b1055},
};

// The tutorial's song: slow and short, not on the song list.
const Song kTutorial = {"tutorial", "First Ride", "Rider Crew", "Electronic", 100, 10, 57, 5, "free", "0", "slow", "bright", 0, 0};

// The sound effects, by the names the game plays them under: a few tones stepping up or down
// from a base note, or a noise burst, so each one sounds different.
struct Effect {
    const char* name;
    int midi;       // first note
    int steps;      // number of notes
    int interval;   // semitones between notes (negative: falling)
    double note;    // seconds per note
    int shape;      // AddTone's wave shape
    bool noise;     // a noise burst under the notes
};

const Effect kEffects[] = {
    {"AddCoinBtn", 84, 2, 5, 0.06, 0, false},       {"CancelClick", 72, 2, -5, 0.05, 3, false},
    {"ClickHead", 79, 1, 0, 0.06, 3, false},        {"CoinAppear", 88, 3, 4, 0.05, 0, false},
    {"Collet", 91, 2, 7, 0.05, 0, false},           {"CountDown", 69, 1, 0, 0.25, 2, false},
    {"CurrencyNotEnough", 57, 2, -1, 0.12, 2, false}, {"Die", 52, 4, -3, 0.1, 1, true},
    {"Drop", 64, 3, -5, 0.06, 3, false},            {"Electric", 76, 6, 1, 0.03, 2, true},
    {"EquipSkin", 72, 3, 4, 0.07, 1, false},        {"FailEnter", 60, 3, -4, 0.14, 1, false},
    {"FailSpineAni", 55, 2, -2, 0.18, 3, false},    {"GameLoading", 67, 4, 2, 0.08, 0, false},
    {"GetCoin", 86, 2, 5, 0.07, 0, false},          {"GetSkin", 74, 4, 3, 0.08, 1, false},
    {"Hubble", 81, 3, -2, 0.05, 0, false},          {"MotoLaunch", 45, 5, 2, 0.08, 1, true},
    {"NormalClick", 76, 1, 0, 0.04, 3, false},      {"PanelSwitch", 70, 2, 2, 0.05, 3, true},
    {"PreviewSkin", 77, 3, 2, 0.06, 0, false},      {"Revive", 62, 5, 3, 0.08, 0, false},
    {"Score", 83, 2, 4, 0.06, 0, false},            {"SuccessAni", 72, 4, 4, 0.1, 1, false},
    {"SuccessEnter", 67, 3, 5, 0.12, 1, false},     {"UpLevel", 65, 5, 2, 0.09, 0, false},
    {"CloseEngine", 43, 4, -2, 0.1, 1, true},
};

// Small deterministic generator (no library state).
struct Rng {
    std::uint32_t s;
    // A linear congruential step that wraps modulo 2^32. The low bits of such a generator repeat
    // after short periods, so the lowest 8 are dropped and 24 bits remain.
    std::uint32_t Next() { s = s * 1664525u + 1013904223u; return s >> 8; }
    // The 24 bits are divided by 2^24, which gives a value from 0 up to but not including 1.
    double Unit() { return static_cast<double>(Next() & 0xffffff) / 16777216.0; }
    // The upper bound is exclusive: Range(0, 5) gives 0 to 4. hi must be greater than lo, because
    // equal bounds would be a modulo by zero.
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo)); }
};

// Equal temperament around note 69 at 440 Hz, doubling every 12 notes: note 57 gives 440 * 2^-1 =
// 220 Hz.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

struct Note { double start; double length; int midi; };

// The timing that Compose settled on, handed to Level so that the tones fall exactly where the
// audio has its notes and sections.
struct Composition {
    double beat;                 // seconds
    double length;               // seconds
    std::vector<double> beats;   // every beat time
    std::vector<Note> lead;      // melody notes (the tones follow them)
    // A half-open range: climaxEnd is the first bar after the climax. Both Compose and Level rely
    // on this.
    int climaxStart, climaxEnd;  // bars
};

// Mixes one note into the buffer by adding to what is already there, so notes may overlap. Sums
// can go beyond 1.0 on the way, which is why the callers scale the whole buffer afterwards.
// Samples past the end of the buffer are dropped, and a negative start is moved to 0.
void AddTone(std::vector<float>& out, double start, double len, double freq, float amp, int shape, double decay) {
    const auto a = static_cast<std::size_t>(std::max(0.0, start) * kRate);
    const auto n = static_cast<std::size_t>(len * kRate);
    for (std::size_t i = 0; i < n && a + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The position within the current wave cycle, from 0 to 1. The triangle below, for
        // example, is -1 at 0, 1 at 0.5 and back towards -1 at the end.
        const double ph = std::fmod(freq * t, 1.0);
        double v = 0;
        switch (shape) {
        case 0: v = std::sin(2 * kPi * ph); break;                                           // sine
        case 1: v = 0.6 * std::sin(2 * kPi * ph) + 0.3 * std::sin(4 * kPi * ph) + 0.15 * std::sin(6 * kPi * ph); break;  // soft saw
        case 2: v = (ph < 0.5 ? 1.0 : -1.0) * 0.5 + 0.5 * std::sin(2 * kPi * ph); break;   // square-ish
        default: v = 1.0 - 4.0 * std::abs(ph - 0.5); break;                                  // triangle
        }
        // A 5 ms rise and a 10 ms fall bring the wave to zero at both ends. Without them a note
        // would begin or stop with a jump in level, heard as a click.
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (len - t) / 0.01);
        out[a + i] += static_cast<float>(v * amp * attack * release * std::exp(-t * decay));
    }
}

void AddKick(std::vector<float>& out, double start) {
    const auto a = static_cast<std::size_t>(start * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.25 * kRate) && a + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch glides from 50 + 90 = 140 Hz down towards 50 Hz, so the phase has to be summed
        // sample by sample. Multiplying the current frequency by t would bend the glide, since it
        // applies the new pitch to the time already passed.
        phase += (50.0 + 90.0 * std::exp(-t * 30.0)) / kRate;
        out[a + i] += static_cast<float>(0.9 * std::sin(2 * kPi * phase) * std::exp(-t * 14.0));
    }
}

// Draws one number from the caller's generator for each sample it writes. In Compose the melody
// uses the same generator, so a change to the length, number or order of the noise bursts also
// changes the notes that follow.
void AddNoise(std::vector<float>& out, double start, double len, float amp, double decay, bool bright, Rng& rng) {
    const auto a = static_cast<std::size_t>(start * kRate);
    double prev = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(len * kRate) && a + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double w = rng.Unit() * 2 - 1;
        // The difference of two samples can reach 2 in size while their average stays within 1, so
        // at the same amp a bright burst can peak higher.
        const double v = bright ? w - prev : (w + prev) * 0.5;  // crude high- or low-pass
        prev = w;
        out[a + i] += static_cast<float>(v * amp * std::exp(-t * decay));
    }
}

// Replaces the contents of out with the finished song and returns its timing. The bars are built
// in order, each adding pad, drums, bass and lead to the mix, and only then is the whole buffer
// scaled, because its peak is not known earlier.
Composition Compose(const Song& s, std::vector<float>& out) {
    Composition c;
    c.beat = 60.0 / s.bpm;
    const double bar = c.beat * 4;
    // The extra 1.5 s lets the end ring out and holds the final fade. At 120 bpm a bar is 2 s, so
    // 20 bars give 41.5 s.
    c.length = bar * s.bars + 1.5;
    // With 20 bars the climax covers bars 10 to 17, counted from 0. Level puts one jump two bars
    // before climaxStart and another two bars after it, so a song needs more than 8 bars for the
    // second jump to begin inside the climax; the tutorial's 10 bars give 5 + 2 = 7, before
    // climaxEnd 8.
    c.climaxStart = s.bars / 2;
    c.climaxEnd = s.bars - 2;
    out.assign(static_cast<std::size_t>(c.length * kRate), 0.0f);
    Rng rng{s.seed};
    // Offsets in semitones from the key's root, one chord per bar, starting over every four bars.
    // Root 57 gives chord roots 57, 65, 60 and 67.
    const int progression[4] = {0, 8, 3, 10};  // i, VI, III, VII of the minor key
    const int pentatonic[5] = {0, 3, 5, 7, 10};
    for (int b = 0; b < s.bars; ++b) {
        const double t0 = b * bar;
        const int chordRoot = s.root + progression[b % 4];
        // Only the first chord of the four is minor and takes a third of 3 semitones; the other
        // three are major and take 4.
        const bool minor = (b % 4) == 0;
        const bool climax = b >= c.climaxStart && b < c.climaxEnd;
        // Pad: the chord held through the bar.
        for (int k : {0, minor ? 3 : 4, 7})
            AddTone(out, t0, bar, NoteHz(chordRoot + k), climax ? 0.06f : 0.045f, 3, 0.3);
        for (int beat = 0; beat < 4; ++beat) {
            const double t = t0 + beat * c.beat;
            c.beats.push_back(t);
            // The first bar is a lead-in: the kick enters on its third beat. From the second bar
            // on, the kick plays on each beat, a low noise burst on beats two and four, and a
            // short bright one halfway between beats.
            if (b > 0 || beat >= 2) AddKick(out, t);
            if (beat % 2 == 1 && b >= 1) AddNoise(out, t, 0.15, 0.35f, 22.0, false, rng);
            if (b >= 1) AddNoise(out, t + c.beat / 2, 0.05, climax ? 0.22f : 0.15f, 60.0, true, rng);
            // Bass in eighths.
            for (int h = 0; h < 2; ++h)
                AddTone(out, t + h * c.beat / 2, c.beat / 2 * 0.9, NoteHz(chordRoot - 12), 0.28f, 1, 4.0);
        }
        // Lead: from the second bar, one note per beat (two in the climax), pentatonic.
        if (b >= 1 && b < s.bars - 1) {
            // A bar has four beats, so 8 steps are half a beat apart and 4 steps a full beat.
            const int steps = climax ? 8 : 4;
            for (int k = 0; k < steps; ++k) {
                // Outside the climax about one note in five is left out. In the climax the test
                // stops at !climax and draws no number, so the order of these two conditions
                // affects the later notes.
                if (!climax && rng.Unit() < 0.2) continue;
                const double step = bar / steps;
                const int degree = rng.Range(0, 5);
                const int octave = rng.Unit() < 0.3 ? 12 : 0;
                // The lead lies 12 to 34 semitones above the root: root 57 gives notes 69 to 91.
                // Sounding for only 85% of the step leaves a small gap before the next note.
                Note n{t0 + k * step, step * 0.85, s.root + 12 + pentatonic[degree] + octave};
                c.lead.push_back(n);
                AddTone(out, n.start, n.length, NoteHz(n.midi), climax ? 0.2f : 0.16f, 2, 5.0);
            }
        }
    }
    // Normalise, then fade the last second.
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    // Brings the loudest sample to 0.89, whatever the mix added up to. A silent buffer keeps a
    // gain of 1, which avoids dividing by zero.
    const float gain = peak > 0 ? 0.89f / peak : 1.0f;
    const std::size_t fade = kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float g = gain;
        // Written as i + fade because out.size() - fade would wrap around for a buffer shorter
        // than a second. The factor falls in a straight line to 1/22050 at the last sample.
        if (i + fade > out.size()) g *= static_cast<float>(out.size() - i) / static_cast<float>(fade);
        out[i] *= g;
    }
    return c;
}

// Encodes mono samples and reports false if the file cannot be opened, takes fewer frames than
// given or fails to close.
bool WriteOgg(const fs::path& path, const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!sf) return false;
    double quality = 0.25;
    // The quality has to be set before the first samples are written, since the encoder is set up
    // by then. The scale runs from 0 to 1.
    sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    const sf_count_t frames = static_cast<sf_count_t>(samples.size());
    const bool written = sf_writef_float(sf, samples.data(), frames) == frames;
    // sf_close comes first in the condition so that the handle is released even after a short
    // write.
    return sf_close(sf) == 0 && written;
}

// Each tone lasts 0.06 s longer than its step, so neighbouring notes overlap. The last one ends at
// steps * note + 0.06, which leaves 0.02 s of the buffer after it. The seed matters only for
// effects with noise.
std::vector<float> SynthEffect(const Effect& e, std::uint32_t seed) {
    const double length = e.steps * e.note + 0.08;
    std::vector<float> out(static_cast<std::size_t>(length * kRate), 0.0f);
    for (int k = 0; k < e.steps; ++k)
        AddTone(out, k * e.note, e.note + 0.06, NoteHz(e.midi + k * e.interval), 0.5f, e.shape, 8.0);
    if (e.noise) {
        Rng rng{seed};
        AddNoise(out, 0, length, 0.25f, 6.0, true, rng);
    }
    float peak = 0;
    // Scaling to a common peak of 0.8 evens out the effects, whose overlapping tones and noise add
    // up to different levels.
    for (float v : out) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : out) v *= 0.8f / peak;
    return out;
}

// Paints a square picture from the song's colours and seed: a vertical blend, then rings, then the
// road on top. Later layers work on the colour left by the earlier ones, so their order shows in
// the result.
bool WriteCover(const fs::path& path, const Song& s) {
    constexpr int N = 256;
    std::vector<unsigned char> px(N * N * 3);
    auto ch = [](std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xff); };
    Rng rng{s.seed * 7u + 3u};
    const int rings = rng.Range(3, 7);
    // The rings' centre falls between 35% and 65% of the picture on each axis.
    const double cx = N * (0.35 + 0.3 * rng.Unit()), cy = N * (0.35 + 0.3 * rng.Unit());
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Dividing by N - 1 makes t exactly 1 on the last row, so the blend ends in pure
            // colorB.
            const double t = static_cast<double>(y) / (N - 1);
            double r = ch(s.colorA, 16) * (1 - t) + ch(s.colorB, 16) * t;
            double g = ch(s.colorA, 8) * (1 - t) + ch(s.colorB, 8) * t;
            double b = ch(s.colorA, 0) * (1 - t) + ch(s.colorB, 0) * t;
            const double d = std::hypot(x - cx, y - cy) / (N * 0.5);
            // The first 12% of each band is painted as a ring. With 4 rings the bands start at d =
            // 0, 0.25, 0.5 and 0.75, and each ring is 0.03 wide, which is 0.03 * 128 = about 4
            // pixels.
            const double ring = std::fmod(d * rings, 1.0);
            if (d < 0.9 && ring < 0.12) { r = r * 0.5 + 127; g = g * 0.5 + 127; b = b * 0.5 + 127; }
            // A road running to the horizon in the lower half.
            if (y > N / 2) {
                // Half the road's width grows from 0 at the middle row to nearly 45% of the
                // picture at the bottom: row 192 gives 64 / 128 * 256 * 0.45 = 57.6 pixels.
                const double half = (y - N / 2.0) / (N / 2.0) * N * 0.45;
                if (std::abs(x - N / 2.0) < half) { r *= 0.35; g *= 0.35; b *= 0.4; }
                // y / 8 numbers the rows in groups of eight, and only the even groups are painted,
                // which makes the centre line dashed. It comes after the darkening so that it
                // stays bright.
                if (std::abs(x - N / 2.0) < 2 && (y / 8) % 2 == 0) { r = g = b = 235; }
            }
            auto* p = &px[static_cast<std::size_t>((y * N + x) * 3)];
            p[0] = static_cast<unsigned char>(std::clamp(r, 0.0, 255.0));
            p[1] = static_cast<unsigned char>(std::clamp(g, 0.0, 255.0));
            p[2] = static_cast<unsigned char>(std::clamp(b, 0.0, 255.0));
        }
    return stbi_write_png(path.c_str(), N, N, 3, px.data(), N * 3) != 0;
}

double R3(double v) { return std::round(v * 1000.0) / 1000.0; }
Json V3(double x, double y, double z) { return Json{{"X", R3(x)}, {"Y", R3(y)}, {"Z", R3(z)}}; }
Json V4(double x, double y, double z, double w) { return Json{{"X", R3(x)}, {"Y", R3(y)}, {"Z", R3(z)}, {"W", R3(w)}}; }

// The road: along +z with gentle bends and hills.
constexpr double kSpeed = 50.0;  // units per second
// The spline points, tones and buildings all take their place from these two functions, so a
// changed curve moves the road and everything on it together.
double RoadX(double z) { return 18.0 * std::sin(z / 260.0) + 6.0 * std::sin(z / 90.0); }
double RoadY(double z) { return 4.0 * std::sin(z / 420.0); }

// The type is also the index into kMembers: type 4 puts the data under "Platform". The other five
// keys are still written, with null, so each node has the same set of keys.
Json Node(int type, double z, Json data) {
    static const char* kMembers[] = {"Building", "Light", "Heavy", "High", "Platform", "Obstacle"};
    Json n{{"ZValue", R3(z)}, {"ElementType", type}};
    for (int k = 0; k < 6; ++k) n[kMembers[k]] = k == type ? data : Json(nullptr);
    return n;
}

// Places an object by its time in the song: 2400 ms gives z = 2.4 * 50 = 120. The time is in
// milliseconds here, while Compose works in seconds, hence the * 1000.0 at the calls.
Json Tone(double timeMs, double xOffset) {
    const double z = timeMs / 1000.0 * kSpeed;
    return Json{{"Position", V3(RoadX(z) + xOffset, RoadY(z), z)}, {"Rotation", V4(0, 0, 0, 1)}, {"ToneTime", R3(timeMs)}};
}

// Builds the level from the composition's times. Jumps and climax switches are placed first, then
// the lead notes that keep clear of them become tones, then buildings fill the sides; a final sort
// puts the nodes in road order.
Json Level(const Song& s, const Composition& c) {
    Json level;
    // The road runs 60 units past the end of the audio: 41.5 s gives 41.5 * 50 + 60 = 2135.
    const double roadEnd = c.length * kSpeed + 60.0;
    Json points = Json::array();
    // The small tolerance keeps a point that should fall exactly on roadEnd from being lost to
    // rounding.
    for (double z = 0; z <= roadEnd + 1e-6; z += 40.0)
        points.push_back({{"Position", V3(RoadX(z), RoadY(z), z)}, {"Normal", V3(0, 1, 0)}});
    // Keeps the unrounded z beside the node as the sort key.
    struct Entry { double z; Json node; };
    std::vector<Entry> nodes;
    Rng rng{s.seed * 13u + 5u};
    const double bar = c.beat * 4;
    // Platforms: a low jump before the climax and a high one inside it, two beats long.
    const double lowJump = (c.climaxStart - 2) * bar, highJump = (c.climaxStart + 2) * bar;
    // True during either jump, with 50 ms added at both ends so that a note right on the edge
    // counts as inside. For 120 bpm and 20 bars the jumps start at 16 s and 24 s and last 1 s, so
    // the first window is 15.95 to 17.05 s.
    auto inJump = [&](double t) {
        return (t >= lowJump - 0.05 && t <= lowJump + 2 * c.beat + 0.05) || (t >= highJump - 0.05 && t <= highJump + 2 * c.beat + 0.05);
    };
    for (double start : {lowJump, highJump}) {
        Json d = Tone(start * 1000.0, 0);
        d["Distance"] = R3(2 * c.beat * kSpeed);
        // Comparing doubles for equality is sound here, because start is a copy of one of the two
        // values.
        d["IsHigh"] = start == highJump;
        d["Duration"] = R3(2 * c.beat * 1000.0);
        nodes.push_back({start * kSpeed, Node(4, start * kSpeed, d)});
    }
    // High tones switch the climax on and off.
    for (int b : {c.climaxStart, c.climaxEnd}) {
        // Half a beat ahead of the bar line, so the switch comes before the section it belongs to:
        // bar 10 at 120 bpm gives 20 - 0.25 = 19.75 s.
        const double t = b * bar - c.beat / 2;
        Json d = Tone(t * 1000.0, 0);
        d["IsOn"] = b == c.climaxStart;
        nodes.push_back({t * kSpeed, Node(3, t * kSpeed, d)});
    }
    // Light tones follow the lead notes (pitch sets the side), at least 300 ms apart; every
    // fourth bar's downbeat is a heavy tone.
    double lastLight = -1;
    double lastOffset = 0;
    for (const Note& n : c.lead) {
        const double t = n.start;
        // The division can land just under a whole number for a note on the bar line. Without the
        // small addition such a note would be counted in the bar before and miss the downbeat
        // test.
        const int barIndex = static_cast<int>(std::floor(t / bar + 1e-9));
        const bool downbeat = std::abs(t - barIndex * bar) < 1e-6;
        // Lead notes during a jump or within 0.2 s of a climax switch give no tone, so nothing
        // crowds those nodes.
        if (inJump(t) || std::abs(t - (c.climaxStart * bar - c.beat / 2)) < 0.2 || std::abs(t - (c.climaxEnd * bar - c.beat / 2)) < 0.2)
            continue;
        // The lead starts in bar 1, so the first possible heavy tone is in bar 4. A rest on that
        // downbeat means no heavy tone there. lastLight is left alone, so the spacing of the light
        // tones ignores heavy ones.
        if (downbeat && barIndex % 4 == 0) {
            nodes.push_back({t * kSpeed, Node(2, t * kSpeed, Tone(t * 1000.0, 0))});
            continue;
        }
        // The gap is measured from the last light tone placed, not from the last lead note. Climax
        // notes at 140 bpm are 0.214 s apart, so one is skipped and the next, at 0.429 s, passes.
        if (t - lastLight < 0.3) continue;
        // The lead's pitch above root + 12 runs from 0 to 22. 0 gives -8 / 10 * 2 = -1.6, 10 gives
        // 0.4, and 22 gives 2.8, which is cut to 2.0.
        const double offset = std::clamp((n.midi - (s.root + 12) - 8) / 10.0 * 2.0, -2.0, 2.0);
        Json d = Tone(t * 1000.0, R3(offset));
        d["XOffset"] = R3(offset);
        d["InAir"] = false;
        nodes.push_back({t * kSpeed, Node(1, t * kSpeed, d)});
        lastLight = t;
        lastOffset = offset;
        // Now and then an obstacle half a beat later on the other side.
        const double ot = t + c.beat / 2;
        // The conditions run from left to right, so no number is drawn before bar 2. Moving the
        // draw would change the later obstacles and all the buildings.
        if (barIndex >= 2 && rng.Unit() < 0.12 && !inJump(ot)) {
            const double side = lastOffset >= 0 ? -2.2 : 2.2;
            Json o = Tone(ot * 1000.0, side);
            o["XOffset"] = side;
            nodes.push_back({ot * kSpeed, Node(5, ot * kSpeed, o)});
        }
    }
    // Buildings on both sides every 15 to 25 units, turned to face the road.
    const double q = std::sqrt(0.5);
    for (double z = 20.0; z < roadEnd - 20.0; z += 15.0 + rng.Unit() * 10.0) {
        for (int side : {-1, 1}) {
            // About a quarter of the places stay empty, decided for each side on its own.
            if (rng.Unit() < 0.25) continue;
            const double x = RoadX(z) + side * (9.0 + rng.Unit() * 5.0);
            Json d{{"Position", V3(x, RoadY(z), z)}, {"Rotation", V4(0, side * q, 0, q)}, {"BuildingId", rng.Range(1, 5)}};
            nodes.push_back({z, Node(0, z, d)});
        }
    }
    // The nodes were added kind by kind and must be put in order along the road. The stable sort
    // keeps nodes with equal z in the order they were added, so the file does not vary between
    // runs.
    std::stable_sort(nodes.begin(), nodes.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
    Json list = Json::array();
    for (auto& e : nodes) list.push_back(std::move(e.node));
    Json clips = Json::array();
    // Twenty ranges that join end to end and cover 0 to 1: the first is 0 to 0.05, the second 0.05
    // to 0.1.
    for (int i = 0; i < 20; ++i) clips.push_back({{"X", i / 20.0}, {"Y", (i + 1) / 20.0}});
    level["SplinePoints"] = std::move(points);
    level["Nodes"] = std::move(list);
    level["RoadClips"] = std::move(clips);
    return level;
}

// A file that cannot be opened leaves the stream in a failed state; the write then does nothing
// and the result is false. Binary mode keeps line ends as they are.
bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path(RR_DEFAULT_CONTENT_DIR);
    // The folders have to exist before the loop, because none of the write functions creates one.
    for (const char* sub : {"audio", "covers", "levels"}) fs::create_directories(root / sub);
    const std::string base = engine::ContentServer::kBaseUrlToken;
    Json list = Json::array();
    int order = 1;
    for (const Song& s : kSongs) {
        std::vector<float> audio;
        const Composition c = Compose(s, audio);
        const std::string id = s.id;
        // Level gets the composition returned for this very audio, which is what keeps tones and
        // music together. The first failed write stops the run.
        if (!WriteOgg(root / "audio" / (id + ".ogg"), audio) || !WriteCover(root / "covers" / (id + ".png"), s) ||
            !WriteText(root / "levels" / (id + ".json"), Level(s, c).dump())) {
            std::cerr << "demo-content-gen: could not write the files of " << id << "\n";
            return 1;
        }
        // The listening position is the start of the climax in milliseconds: bar 10 at 120 bpm
        // gives 10 * 0.5 * 4 * 1000 = 20000.
        const double listenMs = std::round(c.climaxStart * c.beat * 4 * 1000.0);
        Json rec;
        rec["musicId"] = id;
        rec["orderNumber"] = std::to_string(order++);
        rec["musicName"] = s.title;
        rec["singerName"] = s.artist;
        rec["coverFile"] = "Assets/GameData/Covers/" + id + ".png";
        rec["style"] = s.style;
        rec["musicFile"] = base + "/audio/" + id + ".ogg";
        rec["unlockType"] = s.unlockType;
        rec["unlockCost"] = s.unlockCost;
        rec["ex_show"] = "";
        rec["ex_listen"] = std::to_string(static_cast<long long>(listenMs));
        rec["ex_tag1_genre"] = s.style;
        rec["ex_tag2_speed"] = s.speed;
        rec["ex_tag3_scene"] = "road";
        rec["ex_tag4_mood"] = s.mood;
        rec["ex_tag5_language"] = "instrumental";
        rec["ex_ItemId"] = "";
        rec["ex_copyright"] = "Original demo content, made for this game";
        rec["json_jzcc"] = "levels/" + id + ".json";
        list.push_back(std::move(rec));
        std::cout << id << ": " << c.length << " s, " << c.lead.size() << " lead notes\n";
    }
    // Written after the loop, so a song that fails leaves any earlier list in place and the list
    // never names a song whose files were not written in this run.
    if (!WriteText(root / "songs.json", list.dump(2) + "\n")) return 1;
    std::cout << "Wrote " << list.size() << " songs to " << root.string() << "\n";

    fs::create_directories(root / "tutorial");
    std::vector<float> tutorial;
    const Composition t = Compose(kTutorial, tutorial);
    if (!WriteOgg(root / "tutorial" / "tutorial_song.ogg", tutorial) ||
        !WriteText(root / "tutorial" / "tutorial_level.json", Level(kTutorial, t).dump())) {
        std::cerr << "demo-content-gen: could not write the tutorial\n";
        return 1;
    }
    fs::create_directories(root / "sounds");
    // The seed goes up for each effect, with or without noise. A row inserted in the middle of the
    // table therefore changes the noise of the rows after it.
    std::uint32_t seed = 101;
    for (const Effect& e : kEffects) {
        if (!WriteOgg(root / "sounds" / (std::string(e.name) + ".ogg"), SynthEffect(e, seed++))) {
            std::cerr << "demo-content-gen: could not write the sound " << e.name << "\n";
            return 1;
        }
    }
    std::cout << "Wrote the tutorial and " << std::size(kEffects) << " sound effects\n";
    return 0;
}
