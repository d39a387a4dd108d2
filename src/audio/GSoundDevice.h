#pragma once
// The sound output and the loading of WAVE files into sound buffers. A
// buffer is a voice of the platform's audio device; 0 is no buffer, and every
// operation on it does nothing, so the game runs silent without a device.
#include "platform/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class Window;
}
class GGame;
struct WaveFormatData;

using SoundBuffer = int;

class GSoundDevice {
public:
    GSoundDevice(plat::Window* window, GGame* root);
    virtual ~GSoundDevice();

    // Opens the default output; shows the set-up message and gives false
    // when there is none.
    bool init();
    // The same with a given device (tests pass an offline one); null fails.
    bool init(std::unique_ptr<plat::AudioDevice> dev);
    // A WAVE file into a new buffer; false (and *out 0) when it cannot be loaded.
    bool loadWave(const char* fileName, SoundBuffer* out);
    void releaseBuffer(SoundBuffer& buffer);

    // Whether this format can be played: integer PCM of 8 or 16 bits, 1 to 8
    // channels, a rate of 100 to 200,000 Hz and a block size that matches.
    // PCM may also come in the extensible format block (tag 0xFFFE, as many
    // sound editors write it): its extra bytes must name the PCM sub-format.
    static bool playableFormat(const WaveFormatData& f, const std::vector<std::uint8_t>& extra = {});

    plat::Window* window = nullptr;
    GGame* root = nullptr;
    std::unique_ptr<plat::AudioDevice> device;
    std::int32_t primaryVolume = 0;
    std::int32_t primaryPan = 0;
    std::int32_t primaryFrequency = 0;
};
