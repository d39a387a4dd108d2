#include "audio/GSoundDevice.h"

#include "audio/GWaveFile.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"

#include <cstdio>
#include <cstring>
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

namespace {

// The extensible format block names its sample format by a GUID; this one is
// integer PCM (KSDATAFORMAT_SUBTYPE_PCM as it lies in the file).
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Integer PCM: format tag 1, or the extensible block (valid bits, channel
// mask, sub-format) with the PCM sub-format and no more valid bits than the
// samples hold.
bool isPcm(const WaveFormatData& f, const std::vector<std::uint8_t>& extra)
{
    if (f.formatTag == GWaveFile::kFormatPcm) return true;
    if (f.formatTag != GWaveFile::kFormatExtensible || extra.size() < 22) return false;
    const unsigned validBits = extra[0] | (unsigned(extra[1]) << 8);
    return validBits <= f.bitsPerSample && std::memcmp(extra.data() + 6, kPcmSubFormat, 16) == 0;
}

} // namespace

bool GSoundDevice::playableFormat(const WaveFormatData& f, const std::vector<std::uint8_t>& extra)
{
    return isPcm(f, extra) && f.channels >= 1 && f.channels <= 8 &&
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
    if (playableFormat(f, wave.extraBytes()) && size >= f.blockAlign) {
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
