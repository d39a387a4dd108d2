/*
 * Turns stored PCM into device-format voices and sums the playing ones into each block that SDL's
 * audio thread asks for. Conversion happens once, in createVoice, so mixing only scales, adds and
 * clamps ready samples. Callers then drive a voice by its integer id; an id that is not in the map
 * makes setters do nothing and getters return a default. The voice map and the mixing buffer are
 * shared with the audio thread, so public methods hold Lock while they touch them, whereas find
 * and mixUnlocked expect it to be held already.
 */
#include "platform/AudioDevice.h"

#include "platform/MemoryAccount.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace plat {

// Holds SDL's device lock for a scope, which keeps the callback from running meanwhile. With no
// SDL device the id is 0 and nothing is locked, so an offline device gives no protection between
// threads.
class AudioDevice::Lock {
public:
    explicit Lock(const AudioDevice& d) : id_(d.device_)
    {
        if (id_) SDL_LockAudioDevice(id_);
    }
    ~Lock()
    {
        if (id_) SDL_UnlockAudioDevice(id_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID id_;
};

std::unique_ptr<AudioDevice> AudioDevice::openDefault()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "kadrel: no audio: %s\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<AudioDevice> dev(new AudioDevice);
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = [](void* self, Uint8* stream, int len) { callback(self, stream, len); };
    // The callback keeps this raw pointer, so the object must stay at its address until the device
    // is closed.
    want.userdata = dev.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        std::fprintf(stderr, "kadrel: no audio device: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused, so the id is in place before the first callback can run.
    dev->device_ = id;
    SDL_PauseAudioDevice(id, 0);
    return dev;
}

std::unique_ptr<AudioDevice> AudioDevice::createOffline() { return std::unique_ptr<AudioDevice>(new AudioDevice); }

AudioDevice::~AudioDevice()
{
    // Closing the device ends the callbacks before the voices and the mixing buffer are destroyed.
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    for (const auto& [id, v] : voices_) memoryAccount(MemoryKind::Sounds).remove(heldBytes(v));
}

// Every 2000 below zero divides the amplitude by ten: -2000 gives 0.1. The floor returns exactly 0
// instead of 0.00001, which lets the mixer skip the voice's samples.
double AudioDevice::gainOf(std::int32_t v)
{
    if (v <= kSilent) return 0.0;
    if (v >= 0) return 1.0;
    return std::pow(10.0, v / 2000.0);
}

int AudioDevice::createVoice(const PcmFormat& f, const std::uint8_t* data, std::size_t bytes)
{
    if (f.channels <= 0 || f.channels > 8 || f.rate < kMinRate || f.rate > kMaxRate || (f.bits != 8 && f.bits != 16))
        return 0;
    const int block = f.channels * f.bits / 8;
    // Drops a trailing partial frame: with 16-bit stereo the block is 4, so 10 bytes become 8.
    bytes -= bytes % block;
    // Empty data is accepted even with a null pointer and makes a voice of zero frames.
    if (bytes && !data) return 0;
    const std::size_t srcFrames = bytes / block;
    // Refuse what would not fit in memory once converted.
    const double outBytes = double(srcFrames) * kRate / f.rate * kChannels * 2;
    // At 4 bytes per stereo frame the limit is 268,435,456 frames, about 101 minutes.
    if (outBytes > double(kMaxVoiceBytes)) return 0;

    Voice v;
    v.sourceBlock = block;
    v.sourceRate = f.rate;
    const SDL_AudioFormat srcFmt = f.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    // Samples already in the device format are copied unchanged.
    if (f.bits == 16 && f.channels == kChannels && f.rate == kRate && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        v.samples.resize(bytes / 2);
        if (bytes) std::memcpy(v.samples.data(), data, bytes);
    } else if (bytes) {
        SDL_AudioStream* s = SDL_NewAudioStream(srcFmt, Uint8(f.channels), f.rate, AUDIO_S16SYS, kChannels, kRate);
        if (!s) return 0;
        // Converted slice by slice, taking the output as it comes, so the
        // stream never holds the whole sound.
        const std::size_t wanted =
            std::size_t((std::uint64_t(srcFrames) * kRate + std::uint64_t(f.rate) / 2) / std::uint64_t(f.rate));
        v.samples.resize(wanted * kChannels);
        auto* dst = reinterpret_cast<std::uint8_t*>(v.samples.data());
        const std::size_t bytesWanted = v.samples.size() * sizeof(std::int16_t);
        std::size_t have = 0;
        auto drain = [&] {
            while (have < bytesWanted) {
                const int got =
                    SDL_AudioStreamGet(s, dst + have, int(std::min<std::size_t>(bytesWanted - have, 1 << 20)));
                // Zero means the stream has nothing ready yet, which is no error; only a negative
                // result fails the conversion.
                if (got <= 0) return got == 0;
                have += std::size_t(got);
            }
            return true;
        };
        bool ok = true;
        // A slice is a whole number of frames, and at most 16 bytes times 65536, so its size fits
        // SDL's int length.
        const std::size_t slice = std::size_t(block) * 65536;
        for (std::size_t off = 0; ok && off < bytes; off += slice) {
            const std::size_t n = std::min(slice, bytes - off);
            ok = SDL_AudioStreamPut(s, data + off, int(n)) == 0 && drain();
        }
        // The resampler holds back its last input until more follows: feed
        // silence after the sound and cut the result to its exact length.
        // It holds back about 512 source frames at low rates and more at high ones.
        const std::size_t tailFrames = std::max<std::size_t>(1024, std::size_t(4096) * std::size_t(f.rate) / kRate);
        // Unsigned 8-bit samples rest at 0x80, signed 16-bit ones at 0.
        const std::vector<std::uint8_t> tail(std::size_t(block) * tailFrames, f.bits == 8 ? 0x80 : 0x00);
        ok = ok && SDL_AudioStreamPut(s, tail.data(), int(tail.size())) == 0 && SDL_AudioStreamFlush(s) == 0 && drain();
        // If the stream gave less than expected, the unfilled end is cut off, keeping whole stereo
        // frames.
        v.samples.resize(have / (sizeof(std::int16_t) * kChannels) * kChannels);
        SDL_FreeAudioStream(s);
        if (!ok) return 0;
    }

    // Counted before the move below empties v. The lock is taken only now, so a long conversion
    // does not hold up the audio thread.
    memoryAccount(MemoryKind::Sounds).add(heldBytes(v));
    Lock lock(*this);
    // Ids count up from 1 and are not reused after a release, leaving 0 free to mean failure.
    const int id = nextId_++;
    voices_.emplace(id, std::move(v));
    return id;
}

void AudioDevice::releaseVoice(int voice)
{
    Lock lock(*this);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    memoryAccount(MemoryKind::Sounds).remove(heldBytes(it->second));
    voices_.erase(it);
}

// Counts capacity, not size. The samples are not resized once stored, so release subtracts what
// creation added.
std::int64_t AudioDevice::heldBytes(const Voice& v)
{
    return static_cast<std::int64_t>(v.samples.capacity() * sizeof(std::int16_t));
}

// The caller must hold the lock, and may use the pointer only while it does.
AudioDevice::Voice* AudioDevice::find(int voice)
{
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioDevice::Voice* AudioDevice::find(int voice) const
{
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// The position is left alone, so calling this on a voice already playing changes only its loop
// flag.
void AudioDevice::play(int voice, bool loop)
{
    Lock lock(*this);
    if (Voice* v = find(voice)) {
        v->loop = loop;
        v->playing = true;
    }
}

void AudioDevice::stop(int voice)
{
    Lock lock(*this);
    if (Voice* v = find(voice)) v->playing = false;
}

void AudioDevice::setPosition(int voice, std::uint32_t sourceBytes)
{
    Lock lock(*this);
    if (Voice* v = find(voice)) {
        // Source bytes become source frames, then device frames: byte 2001 of a 16-bit mono sound
        // at 22,050 Hz is frame 1000, hence device frame 2000.
        const std::uint64_t frame =
            std::uint64_t(sourceBytes / std::uint32_t(v->sourceBlock)) * kRate / std::uint64_t(v->sourceRate);
        // The end itself is allowed; the next mix then wraps a looping voice or stops another.
        v->pos = std::min<std::uint64_t>(frame, v->samples.size() / kChannels);
    }
}

void AudioDevice::setVolume(int voice, std::int32_t hundredthsDb)
{
    Lock lock(*this);
    if (Voice* v = find(voice)) {
        v->volume = std::clamp(hundredthsDb, kSilent, std::int32_t(0));
        // Stored so that the mixer need not compute a power for each block.
        v->gain = float(gainOf(v->volume));
    }
}

bool AudioDevice::exists(int voice) const
{
    Lock lock(*this);
    return find(voice) != nullptr;
}

bool AudioDevice::isPlaying(int voice) const
{
    Lock lock(*this);
    const Voice* v = find(voice);
    return v && v->playing;
}

bool AudioDevice::isLooping(int voice) const
{
    Lock lock(*this);
    const Voice* v = find(voice);
    return v && v->loop;
}

std::int32_t AudioDevice::volume(int voice) const
{
    Lock lock(*this);
    const Voice* v = find(voice);
    return v ? v->volume : kSilent;
}

std::size_t AudioDevice::positionFrames(int voice) const
{
    Lock lock(*this);
    const Voice* v = find(voice);
    return v ? v->pos : 0;
}

std::size_t AudioDevice::lengthFrames(int voice) const
{
    Lock lock(*this);
    const Voice* v = find(voice);
    return v ? v->samples.size() / kChannels : 0;
}

std::size_t AudioDevice::voiceCount() const
{
    Lock lock(*this);
    return voices_.size();
}

void AudioDevice::mix(std::int16_t* out, std::size_t frames)
{
    Lock lock(*this);
    mixUnlocked(out, frames);
}

void AudioDevice::callback(void* self, std::uint8_t* stream, int len)
{
    // SDL holds the device lock while it calls back.
    static_cast<AudioDevice*>(self)->mixUnlocked(reinterpret_cast<std::int16_t*>(stream),
                                                 std::size_t(len) / (kChannels * sizeof(std::int16_t)));
}

void AudioDevice::mixUnlocked(std::int16_t* out, std::size_t frames)
{
    const std::size_t n = frames * kChannels;
    accum_.assign(n, 0);
    for (auto& [id, v] : voices_) {
        if (!v.playing) continue;
        const std::size_t len = v.samples.size() / kChannels;
        // Without this, a looping empty voice would never advance and the loop below would not
        // end.
        if (len == 0) {
            v.playing = false;
            continue;
        }
        // A silent voice still advances while it plays.
        const bool audible = v.gain > 0.0f;
        std::size_t o = 0;
        while (o < n && v.playing) {
            // Runs to the end of the block or of the voice, whichever is nearer. A looping voice
            // of 1000 frames at position 900 fills 1024 frames as 100, then 924.
            const std::size_t step = std::min((n - o) / kChannels, len - v.pos);
            if (audible) {
                const std::int16_t* src = v.samples.data() + v.pos * kChannels;
                for (std::size_t i = 0; i < step * kChannels; ++i)
                    accum_[o + i] += std::int32_t(std::lround(float(src[i]) * v.gain));
            }
            o += step * kChannels;
            v.pos += step;
            if (v.pos >= len) {
                // The end: a looping voice wraps, another stops at its start.
                v.pos = 0;
                if (!v.loop) v.playing = false;
            }
        }
    }
    // Clamped only after all voices are summed in 32 bits: 30000 + 10000 gives 32767, but a third
    // voice at -10000 brings it back to 30000. With nothing playing this writes silence.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::int16_t(std::clamp(accum_[i], std::int32_t(-32768), std::int32_t(32767)));
}

} // namespace plat
