#pragma once
// The sound output: one SDL audio device at 44,100 Hz, 16-bit, stereo, and
// one voice per loaded sound. A voice keeps its samples converted to the
// device format; it plays once or looping, stops keeping its position, and
// has a volume in hundredths of a decibel (gain 10^(v/2000), -10000 silent).
// The voices are mixed with saturation in SDL's audio thread; every change
// takes the audio-device lock.
//
// An offline device (tests, or no sound card) has no SDL device behind it:
// it keeps the same voices and is mixed only by calling mix().
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace plat {

// The sample format of a sound as stored: integer PCM, 8-bit unsigned or
// 16-bit signed little-endian, interleaved channels.
struct PcmFormat {
    int channels = 0;
    int rate = 0; // samples per second
    int bits = 0;
};

class AudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr std::int32_t kSilent = -10000;
    // The sample rates a voice may have.
    static constexpr int kMinRate = 100;
    static constexpr int kMaxRate = 200000;
    // Longest converted voice accepted (bytes in the device format).
    static constexpr std::size_t kMaxVoiceBytes = std::size_t(1) << 30;

    // The default output device, playing at once; nullptr when none can be opened.
    static std::unique_ptr<AudioDevice> openDefault();
    // A device without output: voices are mixed only by mix().
    static std::unique_ptr<AudioDevice> createOffline();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Whether a real output device plays the mix.
    bool live() const { return device_ != 0; }

    // A new stopped voice at full volume holding these samples; 0 when the
    // format cannot be converted (or the result would be too large).
    int createVoice(const PcmFormat& format, const std::uint8_t* data, std::size_t bytes);
    void releaseVoice(int voice);
    // Plays from the current position; looping voices wrap to the start.
    void play(int voice, bool loop);
    // Stops and keeps the position.
    void stop(int voice);
    // Position as a byte offset into the voice's own samples.
    void setPosition(int voice, std::uint32_t sourceBytes);
    void setVolume(int voice, std::int32_t hundredthsDb);

    bool exists(int voice) const;
    bool isPlaying(int voice) const;
    bool isLooping(int voice) const;
    std::int32_t volume(int voice) const;
    // Position and length in device frames.
    std::size_t positionFrames(int voice) const;
    std::size_t lengthFrames(int voice) const;
    std::size_t voiceCount() const;

    // Mixes `frames` stereo frames of every playing voice into out
    // (overwritten) and advances them.
    void mix(std::int16_t* out, std::size_t frames);

    static double gainOf(std::int32_t hundredthsDb);

private:
    struct Voice {
        std::vector<std::int16_t> samples; // interleaved stereo, device rate
        int sourceBlock = 1;               // bytes per source frame
        int sourceRate = kRate;
        std::size_t pos = 0; // frame
        bool playing = false;
        bool loop = false;
        std::int32_t volume = 0;
        float gain = 1.0f;
    };
    class Lock;

    AudioDevice() = default;
    static std::int64_t heldBytes(const Voice& v);
    void mixUnlocked(std::int16_t* out, std::size_t frames);
    Voice* find(int voice);
    const Voice* find(int voice) const;
    static void callback(void* self, std::uint8_t* stream, int len);

    std::uint32_t device_ = 0;
    std::map<int, Voice> voices_;
    int nextId_ = 1;
    std::vector<std::int32_t> accum_;
};

} // namespace plat
