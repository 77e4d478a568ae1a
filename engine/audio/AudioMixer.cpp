/*
 * Mixes voices into stereo float output and analyses what they recently played. The mixer lists
 * its voices by raw pointer, while each voice keeps the mixer alive through a shared pointer and
 * leaves the list when destroyed. Render holds the mixer's mutex for a whole block and calls
 * RenderLocked on each voice, which adds its samples to the block and records them in a ring
 * buffer. Changes to a voice take the same mutex, so they land between blocks, and the output and
 * spectrum queries copy from the ring under it.
 */
#include "engine/audio/AudioMixer.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(int sampleRate) {
    if (sampleRate <= 0) sampleRate = 48000;
    return std::shared_ptr<AudioMixer>(new AudioMixer(sampleRate));
}

const std::shared_ptr<AudioMixer>& AudioMixer::Default() {
    static const std::shared_ptr<AudioMixer> mixer = Create(48000);
    return mixer;
}

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    // Voices add to what is in the buffer, so it must start at zero; this is also the silence a
    // paused mixer puts out.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    // The clock counts paused blocks too, while the voices' positions and delays stand still
    // because the return below comes before them.
    rendered_ += frames;
    if (paused_) return;
    for (AudioVoice* v : voices_) v->RenderLocked(out, frames);
    if (master_ != 1.0f)
        for (int i = 0; i < frames * kChannels; ++i) out[i] *= master_;
}

std::int64_t AudioMixer::renderedFrames() const { std::lock_guard lock(mutex_); return rendered_; }
void AudioMixer::SetMasterVolume(float v) { std::lock_guard lock(mutex_); master_ = std::clamp(v, 0.0f, 1.0f); }
float AudioMixer::masterVolume() const { std::lock_guard lock(mutex_); return master_; }
void AudioMixer::SetPaused(bool p) { std::lock_guard lock(mutex_); paused_ = p; }
bool AudioMixer::paused() const { std::lock_guard lock(mutex_); return paused_; }

std::shared_ptr<AudioVoice> AudioMixer::CreateVoice() {
    // The voice is declared before the lock, so if push_back throws, the mutex is released before
    // the voice's destructor locks it. shared_from_this needs a mixer owned by a shared_ptr, which
    // Create ensures.
    std::shared_ptr<AudioVoice> v(new AudioVoice(shared_from_this()));
    std::lock_guard lock(mutex_);
    voices_.push_back(v.get());
    return v;
}

// --- AudioVoice ---

AudioVoice::AudioVoice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
    history_.assign(static_cast<std::size_t>(kHistory) * AudioMixer::kChannels, 0.0f);
}

// Taking the lock waits for a running Render to finish, so the list never holds a dead pointer
// while it is walked. mixer_ is released after this body, so the mutex outlives the guard.
AudioVoice::~AudioVoice() {
    std::lock_guard lock(mixer_->mutex_);
    auto& vs = mixer_->voices_;
    vs.erase(std::remove(vs.begin(), vs.end(), this), vs.end());
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    std::lock_guard lock(mixer_->mutex_);
    clip_ = std::move(clip);
    // Volume, pitch, loop and mute stay as they were; just the playback state is reset.
    playing_ = paused_ = false;
    delayFrames_ = 0;
    position_ = 0;
    ClearHistoryLocked();
}

std::shared_ptr<AudioClip> AudioVoice::clip() const { std::lock_guard lock(mixer_->mutex_); return clip_; }

void AudioVoice::Play() {
    std::lock_guard lock(mixer_->mutex_);
    if (!clip_) return;
    // Rewinds only a voice that is already running. A paused one resumes where it was, and one
    // still waiting out a delay starts at once from its set position.
    if (playing_ && !paused_ && delayFrames_ == 0) position_ = 0;
    playing_ = true;
    paused_ = false;
    delayFrames_ = 0;
}

void AudioVoice::PlayDelayed(float delay) {
    std::lock_guard lock(mixer_->mutex_);
    if (!clip_) return;
    if (playing_ && !paused_ && delayFrames_ == 0) position_ = 0;
    playing_ = true;
    paused_ = false;
    // The delay is counted in output frames, so pitch and the clip's rate don't affect it: 0.5 s
    // at 48000 Hz is 24000 frames.
    delayFrames_ = delay > 0 ? static_cast<std::int64_t>(std::llround(static_cast<double>(delay) * mixer_->sampleRate_)) : 0;
}

void AudioVoice::Pause() {
    std::lock_guard lock(mixer_->mutex_);
    // Pausing during a delay keeps the remaining wait, since RenderLocked returns before counting
    // it down.
    if (playing_) paused_ = true;
}

void AudioVoice::UnPause() {
    std::lock_guard lock(mixer_->mutex_);
    paused_ = false;
}

void AudioVoice::Stop() {
    std::lock_guard lock(mixer_->mutex_);
    playing_ = paused_ = false;
    delayFrames_ = 0;
    position_ = 0;
    ClearHistoryLocked();
}

bool AudioVoice::isPlaying() const { std::lock_guard lock(mixer_->mutex_); return playing_ && !paused_; }
bool AudioVoice::isPaused() const { std::lock_guard lock(mixer_->mutex_); return playing_ && paused_; }

float AudioVoice::time() const {
    std::lock_guard lock(mixer_->mutex_);
    if (!clip_) return 0;
    // position_ counts clip frames, so the clip's own rate applies: frame 22050 of a 44100 Hz clip
    // reads 0.5 s.
    return static_cast<float>(position_ / clip_->frequency());
}

void AudioVoice::SetTime(float seconds) {
    std::lock_guard lock(mixer_->mutex_);
    if (!clip_) return;
    position_ = static_cast<double>(seconds) * clip_->frequency();
    ClampPositionLocked();
}

int AudioVoice::timeSamples() const {
    std::lock_guard lock(mixer_->mutex_);
    return static_cast<int>(position_);
}

void AudioVoice::SetTimeSamples(int frames) {
    std::lock_guard lock(mixer_->mutex_);
    if (!clip_) return;
    position_ = frames;
    ClampPositionLocked();
}

// Keeps the position on an existing frame, 0 to 999 for a clip of 1000, and at 0 for an empty or
// missing clip. The caller holds the mutex.
void AudioVoice::ClampPositionLocked() {
    const double last = clip_ ? std::max(0, clip_->samples() - 1) : 0;
    if (!(position_ >= 0)) position_ = 0;  // also catches NaN
    if (position_ > last) position_ = last;
}

float AudioVoice::volume() const { std::lock_guard lock(mixer_->mutex_); return volume_; }
// std::clamp would let NaN through, so it is tested first.
void AudioVoice::SetVolume(float v) { std::lock_guard lock(mixer_->mutex_); volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
float AudioVoice::pitch() const { std::lock_guard lock(mixer_->mutex_); return pitch_; }
void AudioVoice::SetPitch(float p) { std::lock_guard lock(mixer_->mutex_); pitch_ = std::isnan(p) ? 1.0f : std::clamp(p, 0.0f, 3.0f); }
bool AudioVoice::loop() const { std::lock_guard lock(mixer_->mutex_); return loop_; }
void AudioVoice::SetLoop(bool l) { std::lock_guard lock(mixer_->mutex_); loop_ = l; }
bool AudioVoice::mute() const { std::lock_guard lock(mixer_->mutex_); return mute_; }
void AudioVoice::SetMute(bool m) { std::lock_guard lock(mixer_->mutex_); mute_ = m; }

void AudioVoice::ClearHistoryLocked() {
    std::fill(history_.begin(), history_.end(), 0.0f);
    historyPos_ = 0;
}

// historyPos_ is the next slot to write and therefore also the oldest frame in the ring. The
// caller holds the mutex.
void AudioVoice::PushHistory(float l, float r) {
    history_[static_cast<std::size_t>(historyPos_) * 2] = l;
    history_[static_cast<std::size_t>(historyPos_) * 2 + 1] = r;
    if (++historyPos_ == kHistory) historyPos_ = 0;
}

void AudioVoice::RenderLocked(float* out, int frames) {
    if (!playing_ || paused_ || !clip_) return;
    const AudioClip& c = *clip_;
    const auto& data = c.Data();
    const int ch = c.channels();
    const int len = c.samples();
    // Clip frames to move per output frame. A 44100 Hz clip in a 48000 Hz mixer moves 0.91875 at
    // pitch 1 and 1.8375 at pitch 2; at pitch 0 the position stands still.
    const double step = static_cast<double>(pitch_) * c.frequency() / mixer_->sampleRate_;
    // A muted voice still advances and records zeros, so unmuting picks up at the right place.
    const float gain = mute_ ? 0.0f : volume_;
    auto sample = [&](std::int64_t frame, int channel) -> float {
        // Interpolation looks one frame ahead and can pass the end. A looping clip blends into its
        // first frame, any other into silence.
        if (frame >= len) {
            if (!loop_) return 0.0f;
            frame %= len;
        }
        // A mono clip feeds both sides, because min(1, 0) picks channel 0.
        return data[static_cast<std::size_t>(frame) * ch + std::min(channel, ch - 1)];
    };
    for (int i = 0; i < frames; ++i) {
        if (delayFrames_ > 0) {
            --delayFrames_;
            // Waiting frames are recorded as silence to keep the ring in step with the output.
            PushHistory(0, 0);
            continue;
        }
        const auto f0 = static_cast<std::int64_t>(position_);
        const float frac = static_cast<float>(position_ - static_cast<double>(f0));
        // Linear interpolation: position 10.25 takes three quarters of frame 10 and one quarter of
        // frame 11.
        float l = sample(f0, 0) + (sample(f0 + 1, 0) - sample(f0, 0)) * frac;
        float r = sample(f0, 1) + (sample(f0 + 1, 1) - sample(f0, 1)) * frac;
        l *= gain;
        r *= gain;
        out[i * 2] += l;
        out[i * 2 + 1] += r;
        // Recorded after the voice's gain but before the master volume, which Render applies to
        // the finished mix.
        PushHistory(l, r);
        position_ += step;
        if (position_ >= len) {
            if (loop_) {
                // Keeps the part beyond the end so the loop stays in time: 1000.4 in a clip of
                // 1000 continues at 0.4. fmod also covers a step longer than the clip.
                position_ = std::fmod(position_, static_cast<double>(len));
            } else {
                // A natural end stops the voice and rewinds it.
                playing_ = false;
                position_ = 0;
                // Fills the rest of the block with silence so the ring still matches the output.
                for (int j = i + 1; j < frames; ++j) PushHistory(0, 0);
                return;
            }
        }
    }
}

bool AudioVoice::GetOutputData(float* out, int count, int channel) const {
    if (!out || count <= 0 || count > kHistory || channel < 0 || channel >= AudioMixer::kChannels) return false;
    std::lock_guard lock(mixer_->mutex_);
    // The oldest wanted frame comes first and the newest last. With historyPos_ at 100 and count
    // 256, reading starts at -156 + 16384 = 16228; one wrap is enough because count is at most
    // kHistory.
    int pos = historyPos_ - count;
    if (pos < 0) pos += kHistory;
    for (int i = 0; i < count; ++i) {
        out[i] = history_[static_cast<std::size_t>(pos) * 2 + channel];
        if (++pos == kHistory) pos = 0;
    }
    return true;
}

std::vector<float> MakeFFTWindow(FFTWindow window, int n) {
    std::vector<float> w(static_cast<std::size_t>(n), 1.0f);
    // A single point would make m zero and divide by it below.
    if (n < 2) return w;
    const double pi = std::numbers::pi;
    const double m = n - 1;
    for (int i = 0; i < n; ++i) {
        // x runs from 0 to 1 with both ends included, so the window is symmetric; Hanning is 0 at
        // the ends and Hamming 0.08.
        const double x = i / m;
        double v = 1.0;
        switch (window) {
        case FFTWindow::Rectangular: v = 1.0; break;
        case FFTWindow::Triangle: v = 1.0 - std::abs(2.0 * x - 1.0); break;
        case FFTWindow::Hamming: v = 0.54 - 0.46 * std::cos(2 * pi * x); break;
        case FFTWindow::Hanning: v = 0.5 - 0.5 * std::cos(2 * pi * x); break;
        case FFTWindow::Blackman: v = 0.42 - 0.5 * std::cos(2 * pi * x) + 0.08 * std::cos(4 * pi * x); break;
        case FFTWindow::BlackmanHarris:
            v = 0.35875 - 0.48829 * std::cos(2 * pi * x) + 0.14128 * std::cos(4 * pi * x) - 0.01168 * std::cos(6 * pi * x);
            break;
        }
        w[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    return w;
}

bool AudioVoice::GetSpectrumData(float* out, int count, int channel, FFTWindow window) const {
    if (!out || count < 64 || count > 8192 || (count & (count - 1)) != 0 || channel < 0 ||
        channel >= AudioMixer::kChannels)
        return false;
    // A real transform of 2 * count samples gives count + 1 bins, and the last, at half the sample
    // rate, is left out. The largest count needs 16384 frames, exactly kHistory. At 48000 Hz, 1024
    // bins lie 23.4375 Hz apart.
    const int n = count * 2;
    std::vector<float> in(static_cast<std::size_t>(n));
    {
        // The lock covers just the copy, so the transform doesn't hold up Render.
        std::lock_guard lock(mixer_->mutex_);
        // The ring keeps its samples during a pause, so zeros have to be given explicitly.
        if (!playing_ || paused_) {
            std::fill(out, out + count, 0.0f);
            return true;
        }
        int pos = historyPos_ - n;
        while (pos < 0) pos += kHistory;
        for (int i = 0; i < n; ++i) {
            in[static_cast<std::size_t>(i)] = history_[static_cast<std::size_t>(pos) * 2 + channel];
            if (++pos == kHistory) pos = 0;
        }
    }
    const auto w = MakeFFTWindow(window, n);
    // Dividing by the window's sum undoes its attenuation. For 2048 rectangular points the sum is
    // 2048, and a centred sine of amplitude 1 has magnitude 1024, which reads 0.5.
    double wsum = 0;
    for (int i = 0; i < n; ++i) {
        in[static_cast<std::size_t>(i)] *= w[static_cast<std::size_t>(i)];
        wsum += w[static_cast<std::size_t>(i)];
    }
    kiss_fftr_cfg cfg = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    if (!cfg) return false;
    std::vector<kiss_fft_cpx> bins(static_cast<std::size_t>(n / 2 + 1));
    kiss_fftr(cfg, in.data(), bins.data());
    kiss_fftr_free(cfg);
    // Scaled so that a sine of amplitude A centred on a bin reads A / 2 whatever the window.
    const double scale = wsum > 0 ? 1.0 / wsum : 0.0;
    for (int k = 0; k < count; ++k) {
        const auto& c = bins[static_cast<std::size_t>(k)];
        out[k] = static_cast<float>(std::sqrt(double(c.r) * c.r + double(c.i) * c.i) * scale);
    }
    return true;
}

} // namespace engine
