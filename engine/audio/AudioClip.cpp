/*
 * Decodes audio held in memory into interleaved floats through libsndfile, and copies samples in
 * and out of clips with wrap-around. LoadFile reads the file, derives the clip's name and calls
 * Decode, which lets libsndfile pull the bytes through the Mem callbacks. Decoding collects the
 * samples first and creates the clip only when no check has failed, so callers get a complete clip
 * or null with an optional error text. Clips built here hold frames_ * channels_ values, which
 * GetData and SetData depend on.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/File.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// A read cursor over a buffer it does not own. The buffer and this struct must both outlive the
// SNDFILE that uses them, and pos stays between 0 and size.
struct MemoryFile {
    const std::uint8_t* data;
    sf_count_t size;
    sf_count_t pos;
};

sf_count_t MemLength(void* user) { return static_cast<MemoryFile*>(user)->size; }
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Any whence other than SEEK_SET and SEEK_CUR counts from the end.
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : f->size;
    sf_count_t p = base + offset;
    // A target before the start fails and leaves the cursor alone; one past the end stops at the
    // end, so seeking to 150 in 100 bytes gives 100.
    if (p < 0) return -1;
    f->pos = std::min(p, f->size);
    return f->pos;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // A read near the end is shortened: with 100 bytes and pos at 90, asking for 20 returns 10,
    // and the next read returns 0.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, f->size - f->pos));
    if (n > 0) std::memcpy(ptr, f->data + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    return n;
}
// Streams are opened with SFM_READ only, so this just fills the slot in the callback table.
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

// Upper bound on decoded size (frames * channels) so a hostile header cannot exhaust memory.
constexpr sf_count_t kMaxSamples = sf_count_t(48000) * 2 * 60 * 30;

} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples <= 0 || channels <= 0 || frequency <= 0)
        throw std::invalid_argument("AudioClip: length, channels and frequency must be positive");
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->set_name(name);
    c->channels_ = channels;
    c->frequency_ = frequency;
    c->frames_ = lengthSamples;
    c->data_.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                             std::string* error, AudioType hint) {
    return Decode(bytes.data(), bytes.size(), name, error, hint);
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::uint8_t* data, std::size_t size, const std::string& name,
                                             std::string* error, AudioType hint) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error) *error = "Failed to decode audio: " + why;
        return nullptr;
    };
    if (!data || size == 0) return fail("no data");
    // The order of the initialisers is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell.
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    MemoryFile mem{data, static_cast<sf_count_t>(size), 0};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!sf && hint == AudioType::MPEG) {
        // Headerless MPEG streams are not always recognised; name the format explicitly.
        mem.pos = 0;
        // The failed attempt may have filled in info, so it is cleared along with the cursor
        // before the second try.
        info = SF_INFO{};
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        sf = sf_open_virtual(&io, SFM_READ, &info, &mem);
    }
    // No handle exists after a failed open; passing null asks libsndfile for the error of that
    // open.
    if (!sf) return fail(sf_strerror(nullptr));
    std::shared_ptr<AudioClip> clip;
    std::string why;
    if (info.channels <= 0 || info.samplerate <= 0) {
        why = "invalid channel count or sample rate";
    } else {
        std::vector<float> samples;
        // Only sizes the reservation: 44100 stereo frames reserve 88200 floats. With an unknown or
        // oversized frame count it is 0, and the vector grows as blocks arrive.
        const sf_count_t expected = info.frames > 0 && info.frames < kMaxSamples ? info.frames * info.channels : 0;
        samples.reserve(static_cast<std::size_t>(expected));
        std::vector<float> block(static_cast<std::size_t>(4096 * info.channels));
        for (;;) {
            // Counts are in frames, not floats, so 1000 stereo frames append 2000 values.
            sf_count_t got = sf_readf_float(sf, block.data(), 4096);
            if (got <= 0) break;
            samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got * info.channels));
            // Checked after each append, so the limit holds for what is really decoded, whatever
            // the header says, with an overshoot of at most one block.
            if (static_cast<sf_count_t>(samples.size()) > kMaxSamples) { why = "audio too long"; break; }
        }
        // The loop ends the same way at the end of the stream and on a read error; this tells them
        // apart. The why.empty() tests keep the first reason found.
        if (why.empty() && sf_error(sf) != SF_ERR_NO_ERROR) why = sf_strerror(sf);
        // A stream that declares more frames than it holds is truncated.
        if (why.empty() && info.frames > 0 && info.frames < kMaxSamples &&
            static_cast<sf_count_t>(samples.size()) < info.frames * info.channels &&
            (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG)
            why = "truncated audio data";
        if (why.empty() && samples.empty()) why = "no audio frames";
        if (why.empty()) {
            clip.reset(new AudioClip());
            clip->set_name(name);
            clip->channels_ = info.channels;
            clip->frequency_ = info.samplerate;
            // Counted from the decoded samples and not the header: 88200 values in 2 channels give
            // 44100 frames.
            clip->frames_ = static_cast<int>(samples.size() / static_cast<std::size_t>(info.channels));
            clip->data_ = std::move(samples);
        }
    }
    // Reached on success and failure alike. The text from sf_strerror is already copied into why,
    // so it survives the close.
    sf_close(sf);
    if (!clip) return fail(why);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = File::ReadAllBytes(path);
    } catch (const std::exception&) {
        if (error) *error = "Failed to open audio file: " + path;
        return nullptr;
    }
    // The clip is named after the file without folder and last extension: "music/intro.loop.ogg"
    // gives "intro.loop". A name whose only dot comes first, such as ".ogg", is kept whole.
    std::string base = path;
    auto slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base = base.substr(slash + 1);
    auto dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
    return Decode(bytes, base, error);
}

bool AudioClip::LoadAudioData() { return loadState_ == AudioDataLoadState::Loaded; }
bool AudioClip::UnloadAudioData() { return true; }

bool AudioClip::GetData(float* out, std::size_t count, int offsetSamples) const {
    // The empty check also guards the modulo below, since a clip with data has at least one frame.
    if (!out || data_.empty() || offsetSamples < 0) return false;
    // The offset wraps in frames and is then scaled to values: in a 100-frame stereo clip, offset
    // 250 is frame 50, index 100.
    std::size_t pos = (static_cast<std::size_t>(offsetSamples) % static_cast<std::size_t>(frames_)) * channels_;
    // count is a number of floats, not frames; a count beyond the clip's end continues from its
    // first value.
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = data_[pos];
        if (++pos == data_.size()) pos = 0;
    }
    return true;
}

bool AudioClip::SetData(const float* in, std::size_t count, int offsetSamples) {
    if (!in || data_.empty() || offsetSamples < 0) return false;
    std::size_t pos = (static_cast<std::size_t>(offsetSamples) % static_cast<std::size_t>(frames_)) * channels_;
    // Wraps like GetData, so a count larger than the clip overwrites values written earlier in the
    // same call.
    for (std::size_t i = 0; i < count; ++i) {
        data_[pos] = in[i];
        if (++pos == data_.size()) pos = 0;
    }
    return true;
}

} // namespace engine
