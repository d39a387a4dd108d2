#include "audio/GSoundDevice.h"

#include "audio/GWaveFile.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"

#include <cstdio>
#include <vector>

namespace {

void errorBox(plat::Window* owner, const char* text) { plat::showMessageBox(owner, text, "Error"); }

} // namespace

GSoundDevice::GSoundDevice(plat::Window* w, GGame* r) : window(w), root(r) {}

GSoundDevice::~GSoundDevice() { device.reset(); }

bool GSoundDevice::init() { return init(plat::AudioDevice::openDefault()); }

bool GSoundDevice::init(std::unique_ptr<plat::AudioDevice> dev)
{
    device = std::move(dev);
    if (!device) {
        errorBox(window, "IDirectSound8インターフェイスの取得に失敗"_sj);
        return false;
    }
    // The output is always 44,100 Hz 16-bit stereo at full volume, centred.
    primaryVolume = 0;
    primaryPan = 0;
    primaryFrequency = plat::AudioDevice::kRate;
    return true;
}

bool GSoundDevice::playableFormat(const WaveFormatData& f)
{
    return f.formatTag == GWaveFile::kFormatPcm && f.channels >= 1 && f.channels <= 8 &&
           f.samplesPerSec >= std::uint32_t(plat::AudioDevice::kMinRate) &&
           f.samplesPerSec <= std::uint32_t(plat::AudioDevice::kMaxRate) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.blockAlign != 0 &&
           f.blockAlign == f.channels * f.bitsPerSample / 8;
}

void GSoundDevice::releaseBuffer(SoundBuffer& buffer)
{
    if (buffer && device) device->releaseVoice(buffer);
    buffer = 0;
}

bool GSoundDevice::loadWave(const char* fileName, SoundBuffer* out)
{
    if (!out) return false;
    *out = 0;
    // Without a device everything stays silent; the set-up message was shown once.
    if (!device) return false;

    GWaveFile wave;
    if (wave.open(fileName) != GWaveFile::kOk) {
        char text[512];
        std::snprintf(text, sizeof text, "Waveファイル(%s)のオープンに失敗しました。"_sj, fileName ? fileName : "");
        errorBox(window, text);
        return false;
    }
    const WaveFormatData& f = wave.format();
    const std::uint32_t size = wave.getSize();
    // A format that cannot play, or less data than one sample frame, gives no buffer.
    SoundBuffer voice = 0;
    if (playableFormat(f) && size >= f.blockAlign) {
        std::vector<std::uint8_t> pcm(size);
        std::uint32_t got = 0;
        wave.read(pcm.data(), size, &got);
        voice = device->createVoice({f.channels, int(f.samplesPerSec), f.bitsPerSample}, pcm.data(), got);
    }
    wave.close();
    if (!voice) {
        errorBox(window, "バッファの作成に失敗"_sj);
        return false;
    }
    *out = voice;
    return true;
}
