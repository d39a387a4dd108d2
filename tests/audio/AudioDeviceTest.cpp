/*
 * Checks an offline audio device, whose playback moves on when a test calls mix, so positions and
 * samples can be compared exactly. Each test makes its own device, turns raw PCM bytes into a
 * voice and then works through the integer handle, where 0 means the sound was refused. Positions
 * go in as bytes of the source and come back as frames at the device rate.
 */
#include "platform/AudioDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint8_t> samples16(std::size_t frames, int channels, std::int16_t v)
{
    std::vector<std::uint8_t> b;
    for (std::size_t i = 0; i < frames * channels; ++i) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(std::uint16_t(v) >> 8));
    }
    return b;
}

TEST(AudioDevice, RefusesFormatsItCannotConvert)
{
    auto dev = plat::AudioDevice::createOffline();
    const auto pcm = samples16(10, 2, 1);
    const plat::PcmFormat bad[] = {{0, 44100, 16},  {9, 44100, 16}, {2, 0, 16},   {2, 99, 16},
                                   {2, 200001, 16}, {2, 44100, 24}, {2, 44100, 0}};
    for (const plat::PcmFormat& f : bad) EXPECT_EQ(dev->createVoice(f, pcm.data(), pcm.size()), 0) << f.channels;
    // A converted sound too large for memory.
    const std::vector<std::uint8_t> big(std::size_t(16) << 20);
    // At 100 Hz each source frame becomes 441 frames at 44,100 Hz, so these 16 MiB of 8-bit mono
    // would grow to about 7.4 billion frames.
    EXPECT_EQ(dev->createVoice({1, 100, 8}, big.data(), big.size()), 0);
    EXPECT_EQ(dev->voiceCount(), 0u);
}

TEST(AudioDevice, PositionsAreSourceBytesMappedToDeviceFrames)
{
    auto dev = plat::AudioDevice::createOffline();
    const auto pcm = samples16(1000, 1, 1000); // 1000 frames at 22,050 Hz mono
    const int v = dev->createVoice({1, 22050, 16}, pcm.data(), pcm.size());
    ASSERT_NE(v, 0);
    EXPECT_EQ(dev->lengthFrames(v), 2000u);
    dev->setPosition(v, 1000); // source frame 500
    EXPECT_EQ(dev->positionFrames(v), 1000u);
    dev->setPosition(v, 1u << 30); // past the end: the end
    EXPECT_EQ(dev->positionFrames(v), 2000u);
}

TEST(AudioDevice, VolumeIsClampedAndSilenceIsExact)
{
    auto dev = plat::AudioDevice::createOffline();
    const auto pcm = samples16(100, 2, 32767);
    const int v = dev->createVoice({2, 44100, 16}, pcm.data(), pcm.size());
    dev->setVolume(v, -20000);
    EXPECT_EQ(dev->volume(v), -10000);
    dev->play(v, false);
    // The buffer starts at 7 so that a zero proves mix wrote silence and did not just leave the
    // memory alone.
    std::vector<std::int16_t> out(40, 7);
    dev->mix(out.data(), 20);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(dev->positionFrames(v), 20u); // a silent voice still advances
    dev->setVolume(v, 300);
    EXPECT_EQ(dev->volume(v), 0);
    dev->mix(out.data(), 20);
    EXPECT_EQ(out[39], 32767);
    // Volumes are hundredths of a decibel: -2000 is -20 dB, and 10^(-2000 / 2000) is 0.1.
    EXPECT_DOUBLE_EQ(plat::AudioDevice::gainOf(-2000), 0.1);

    // Released while playing: the mix goes on without it.
    dev->releaseVoice(v);
    dev->mix(out.data(), 20);
    EXPECT_EQ(out[0], 0);
    dev->play(v, true); // an unknown voice: nothing
    EXPECT_FALSE(dev->isPlaying(v));
}

} // namespace
