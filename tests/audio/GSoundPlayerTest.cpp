/*
 * Runs the sound player against generated wave files in a temporary folder and checks its voices,
 * their volumes and positions, and the messages it records. The folder must be current before the
 * player is initialised, because its paths are relative. The fixture gives the player an offline
 * device but keeps a plain pointer to it, so a test can mix by hand and look up the handles the
 * player holds. A test that changes a file loaded at initialisation has to do so before calling
 * start.
 */
#include "audio/GSoundPlayer.h"

#include "WaveBytes.h"
#include "platform/AudioDevice.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace wavetest;

namespace {

// A game folder in a temporary directory with SOUND\ holding every track and
// effect; track n has (n + 1) * 1000 frames, so its length tells which file
// was loaded. The test runs with that folder as the current folder.
class SoundFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/kadrel-sound-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        oldCwd_ = cwd;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        ASSERT_EQ(system("mkdir SOUND"), 0);
        // The names skip BGM07, so index 6 is BGM08 with 7000 frames; a player that built the name
        // from the track number plus one would look for a file that is not here.
        const char* bgm[] = {"BGM01", "BGM02", "BGM03", "BGM04", "BGM05", "BGM06", "BGM08"};
        for (int n = 0; n < 7; ++n) write(std::string("SOUND/") + bgm[n] + ".kav", pcmWave((n + 1) * 1000, 30000));
        for (int n = 0; n < 3; ++n) write("SOUND/SE0" + std::to_string(n + 1) + ".kav", pcmWave(500, 20000));
        plat::setMessageBoxHeadless(true);
        // The recorded messages are reached through free functions and not through the fixture, so
        // what an earlier test left is cleared before this one counts its own.
        plat::clearRecordedMessages();
    }
    void TearDown() override
    {
        // The process leaves the folder before it is deleted; otherwise getcwd in the next SetUp
        // would fail on a folder that no longer exists.
        ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    static void write(const std::string& path, const Bytes& b)
    {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    // A player on an offline device, mixed only by the test.
    void start(int bgmLevel = 9, int seLevel = 9)
    {
        // The level callbacks are set before init, which applies their levels to the voices it
        // loads.
        player.bgmLevelSetting = [bgmLevel] { return bgmLevel; };
        player.seLevelSetting = [seLevel] { return seLevel; };
        auto d = plat::AudioDevice::createOffline();
        // The pointer is taken before the move, which leaves d empty. The player owns the device
        // from then on, so dev is good only as long as the player keeps it.
        dev = d.get();
        player.init(std::move(d));
    }
    void mix(std::size_t frames)
    {
        // Frames are interleaved stereo: frame n is at buf[2n] for the left side and buf[2n + 1]
        // for the right.
        buf.assign(frames * 2, 0);
        dev->mix(buf.data(), frames);
    }

    std::string dir_, oldCwd_;
    GSoundPlayer player{nullptr, nullptr};
    plat::AudioDevice* dev = nullptr;
    std::vector<std::int16_t> buf;
};

TEST(GSoundPlayerVolume, LevelsToHundredthsOfADecibel)
{
    // The listed levels from 1 to 9 fit (level - 9) * 333, so level 5 gives -4 * 333 = -1332.
    // Level 0 and below jump to -10000, which is silence, and levels above 9 stay at 0.
    const std::pair<int, int> table[] = {{-1, -10000}, {0, -10000}, {1, -2664}, {2, -2331},
                                         {5, -1332},   {8, -333},   {9, 0},     {10, 0}};
    for (auto [level, v] : table) EXPECT_EQ(GSoundPlayer::levelToVolume(level), v) << level;
}

TEST_F(SoundFolder, InitLoadsTheEffectsAndTrackZeroAtTheSettingsLevels)
{
    start(8, 5);
    EXPECT_TRUE(plat::recordedMessages().empty());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(player.seBuffer[i], 0);
        EXPECT_EQ(player.seVolume[i], -1332);
        EXPECT_EQ(dev->volume(player.seBuffer[i]), -1332);
    }
    ASSERT_NE(player.bgmBuffer, 0);
    EXPECT_EQ(player.currentTrack, 0);
    EXPECT_EQ(dev->lengthFrames(player.bgmBuffer), 1000u);
    EXPECT_FALSE(dev->isPlaying(player.bgmBuffer));
    EXPECT_EQ(dev->volume(player.bgmBuffer), -333);
}

TEST_F(SoundFolder, PlayBgmRewindsTheSameTrackAndReplacesAnother)
{
    start();
    player.playBgm(1);
    const SoundBuffer first = player.bgmBuffer;
    EXPECT_EQ(player.currentTrack, 1);
    EXPECT_EQ(dev->lengthFrames(first), 2000u);
    EXPECT_TRUE(dev->isPlaying(first));
    EXPECT_TRUE(dev->isLooping(first));

    // Looping: past the end it wraps and goes on.
    mix(2300);
    EXPECT_TRUE(dev->isPlaying(first));
    EXPECT_EQ(dev->positionFrames(first), 300u);

    // The same track again starts it from its beginning, in the same buffer.
    player.playBgm(1);
    EXPECT_EQ(player.bgmBuffer, first);
    EXPECT_EQ(dev->positionFrames(first), 0u);
    EXPECT_TRUE(dev->isPlaying(first));

    // Another track releases the buffer and loads the track's file: track 2 is BGM03.
    mix(100);
    player.playBgm(2);
    EXPECT_FALSE(dev->exists(first));
    EXPECT_EQ(player.currentTrack, 2);
    EXPECT_EQ(dev->lengthFrames(player.bgmBuffer), 3000u);
    EXPECT_TRUE(dev->isPlaying(player.bgmBuffer));
    // Three effects and one track. A track change that kept the old buffer would make this 5.
    EXPECT_EQ(dev->voiceCount(), 4u);

    // Track 6 is the eighth file.
    player.playBgm(6);
    EXPECT_EQ(dev->lengthFrames(player.bgmBuffer), 7000u);
}

TEST_F(SoundFolder, PlayBgmOutsideTheTracksChangesNothing)
{
    start();
    player.playBgm(3);
    mix(200);
    const SoundBuffer b = player.bgmBuffer;
    // One past the last track and one before the first. Neither may stop, rewind or release the
    // track already playing.
    for (int bad : {7, -1}) {
        player.playBgm(bad);
        EXPECT_EQ(player.bgmBuffer, b);
        EXPECT_EQ(player.currentTrack, 3);
        EXPECT_TRUE(dev->isPlaying(b));
        EXPECT_EQ(dev->positionFrames(b), 200u);
    }
}

TEST_F(SoundFolder, StopBgmKeepsThePosition)
{
    start();
    player.playBgm(0);
    mix(250);
    player.stopBgm();
    // The second mix would carry a voice that was still playing on to frame 500.
    mix(250);
    EXPECT_FALSE(dev->isPlaying(player.bgmBuffer));
    EXPECT_EQ(dev->positionFrames(player.bgmBuffer), 250u);
}

TEST_F(SoundFolder, PlaySeRestartsTheEffectFromItsStart)
{
    start();
    player.playSe(1);
    mix(300);
    EXPECT_EQ(dev->positionFrames(player.seBuffer[1]), 300u);
    player.playSe(1);
    EXPECT_EQ(dev->positionFrames(player.seBuffer[1]), 0u);
    EXPECT_TRUE(dev->isPlaying(player.seBuffer[1]));
    EXPECT_FALSE(dev->isLooping(player.seBuffer[1]));
    // Played once: it stops at its end.
    mix(600);
    EXPECT_FALSE(dev->isPlaying(player.seBuffer[1]));
    // Out of range: nothing.
    player.playSe(3);
    player.playSe(-1);
    player.stopSe(5);
}

TEST_F(SoundFolder, AnEffectsOutputFollowsTheVolumeCurve)
{
    start();
    for (int level : {9, 8, 5, 1, 0}) {
        player.setSeVolume(level);
        player.playSe(2);
        mix(64);
        // Gain is 10^(volume / 2000), so level 8 at -333 gives about 0.68 and a sample near
        // 13,630. Level 0 is written as zero because it means silence, not the tiny gain the
        // formula would still give for -10000.
        const double expect =
            20000.0 * (level == 0 ? 0.0 : std::pow(10.0, GSoundPlayer::levelToVolume(level) / 2000.0));
        EXPECT_NEAR(buf[0], expect, 1.0) << level;
        // The last sample of the 64 frames, on the right side, shows that the gain holds over the
        // whole mix and on both channels.
        EXPECT_NEAR(buf[127], expect, 1.0) << level;
        player.stopSe(2);
    }
    // Level 5 is -13.32 dB: about 0.216 of full scale.
    player.setSeVolume(5);
    player.playSe(2);
    mix(1);
    EXPECT_EQ(buf[0], 4315);
}

TEST_F(SoundFolder, TheMixSaturates)
{
    start();
    player.playBgm(0); // 30000
    player.playSe(0);  // 20000
    player.playSe(1);  // 20000
    mix(8);
    // The sum is 70000. Kept in 16 bits without a limit it would wrap to 4464, so the mixer has to
    // add in a wider type and clamp afterwards.
    EXPECT_EQ(buf[0], 32767);
}

TEST_F(SoundFolder, OtherFormatsAreConvertedForMixing)
{
    // 8-bit mono at 22,050 Hz: twice as many frames at the device rate, same level on both sides.
    Bytes samples(2000, 0xC0); // +64 of 128: half of full scale
    write("SOUND/SE01.kav",
          riff({chunk("fmt ", fmtBody({.channels = 1, .rate = 22050, .bits = 8})), chunk("data", samples)}));
    start();
    ASSERT_NE(player.seBuffer[0], 0);
    // 2000 source frames double to about 4000; the tolerance leaves room for what a rate converter
    // does at the ends of the sound.
    EXPECT_NEAR(double(dev->lengthFrames(player.seBuffer[0])), 4000.0, 8.0);
    player.playSe(0);
    mix(2000);
    // Index 2000 is the left sample of frame 1000, well away from both ends of the sound. The
    // expected level is 64 / 128 * 32768 = 16384.
    EXPECT_NEAR(buf[2000], 16384, 200);
    EXPECT_EQ(buf[2000], buf[2001]);
}

TEST_F(SoundFolder, NoDeviceShowsTheSetUpMessageOnceAndStaysSilent)
{
    player.init(nullptr);
    ASSERT_EQ(plat::recordedMessages().size(), 1u);
    EXPECT_EQ(plat::recordedMessages()[0].text, std::string("IDirectSound8インターフェイスの取得に失敗"_sj));
    EXPECT_EQ(plat::recordedMessages()[0].caption, "Error");
    player.playBgm(1);
    player.playBgm(1);
    player.playSe(0);
    player.stopSe(0);
    player.setBgmVolume(3);
    player.setSeVolume(3);
    player.stopBgm();
    EXPECT_EQ(player.bgmBuffer, 0);
    EXPECT_EQ(player.seBuffer[0], 0);
    // The track number is taken over even though no buffer could be made, so the second playBgm(1)
    // above meets the current track with a buffer handle of 0.
    EXPECT_EQ(player.currentTrack, 1);
    EXPECT_EQ(plat::recordedMessages().size(), 1u);
}

TEST_F(SoundFolder, AMissingFileNamesItselfAndLeavesThatSoundSilent)
{
    ASSERT_EQ(unlink("SOUND/SE02.kav"), 0);
    start();
    ASSERT_EQ(plat::recordedMessages().size(), 1u);
    // The message keeps the player's own backslash path, while the file on disk is reached with a
    // slash.
    EXPECT_EQ(plat::recordedMessages()[0].text,
              std::string("Waveファイル(SOUND\\SE02.kav)のオープンに失敗しました。"_sj));
    EXPECT_EQ(player.seBuffer[1], 0);
    EXPECT_NE(player.seBuffer[0], 0);
    player.playSe(1);
}

TEST_F(SoundFolder, FormatsThatCannotPlayAreRefusedAsBufferFailures)
{
    struct Case {
        const char* what;
        Format f;
        unsigned dataBytes;
    };
    // Each case starts from 16-bit stereo at 44,100 Hz and names what differs. Where blockAlign is
    // not given it is derived from channels and bits, so "no channels" sets it to 4 by hand;
    // derived, it would be 0 and the case would have a second reason to be refused. The last case
    // has 2 data bytes where a frame takes 4.
    const Case cases[] = {
        {"no channels", {.channels = 0, .blockAlign = 4}, 40},
        {"rate 0", {.rate = 0}, 40},
        {"rate 50", {.rate = 50}, 40},
        {"block align 0", {.blockAlign = 0}, 40},
        {"block align not channels x bits / 8", {.blockAlign = 3}, 40},
        {"12 bits", {.bits = 12, .blockAlign = 4}, 40},
        {"32 bits", {.bits = 32}, 40},
        {"not PCM", {.tag = 3, .bits = 32}, 40},
        {"less data than one frame", {}, 2},
    };
    start();
    for (const Case& c : cases) {
        Bytes fmt = fmtBody(c.f);
        // A format other than plain PCM needs the extra-size field. Without it the wave reader
        // refuses the header, and the failure would not come from making the buffer.
        if (c.f.tag != 1) put16(fmt, 0);
        write("SOUND/bad.kav", riff({chunk("fmt ", fmt), chunk("data", Bytes(c.dataBytes, 1))}));
        plat::clearRecordedMessages();
        // A value other than 0 shows that a failed load resets the caller's handle.
        SoundBuffer b = 7;
        EXPECT_FALSE(player.loadWave("SOUND\\bad.kav", &b)) << c.what;
        EXPECT_EQ(b, 0) << c.what;
        ASSERT_EQ(plat::recordedMessages().size(), 1u) << c.what;
        EXPECT_EQ(plat::recordedMessages()[0].text, std::string("バッファの作成に失敗"_sj)) << c.what;
    }
    EXPECT_EQ(dev->voiceCount(), 4u);
}

TEST_F(SoundFolder, PcmInTheExtensibleFormatBlockPlays)
{
    struct Case {
        const char* what;
        Bytes fmt;
        bool plays;
    };
    // The full extra block is 2 bytes of valid bits, 4 of channel mask and 16 of GUID, 22
    // together. An extra size of 26 therefore adds four zero bytes that must be ignored, and 20
    // cuts off the end of the GUID.
    const Case cases[] = {
        {"16-bit stereo PCM", extensibleFmtBody({}, 16), true},
        {"8-bit mono PCM, valid bits not given", extensibleFmtBody({.channels = 1, .bits = 8}, 0), true},
        {"12 valid bits in 16-bit samples", extensibleFmtBody({}, 12), true},
        {"more extra bytes than the block needs", extensibleFmtBody({}, 16, 1, 26), true},
        {"floating-point sub-format", extensibleFmtBody({.bits = 32}, 32, 3), false},
        {"PCM sub-format with 32-bit samples", extensibleFmtBody({.bits = 32}, 32), false},
        {"more valid bits than the samples hold", extensibleFmtBody({}, 24), false},
        {"extra bytes too short for the sub-format", extensibleFmtBody({}, 16, 1, 20), false},
    };
    start();
    for (const Case& c : cases) {
        // The data is 400 bytes, a whole number of frames for each block size in the table (1, 4
        // and 8), so its length is not what decides a case.
        write("SOUND/ext.kav", riff({chunk("fmt ", c.fmt), chunk("data", constantSamples(100, 2, 8000))}));
        plat::clearRecordedMessages();
        SoundBuffer b = 0;
        EXPECT_EQ(player.loadWave("SOUND\\ext.kav", &b), c.plays) << c.what;
        EXPECT_EQ(plat::recordedMessages().empty(), c.plays) << c.what;
        if (b) player.releaseBuffer(b);
    }
}

TEST_F(SoundFolder, RunsOnTheDefaultOutput)
{
    // Headless this is SDL's dummy driver; with no device at all the game runs silent.
    player.init();
    player.playBgm(2);
    player.playSe(0);
    player.setBgmVolume(4);
    player.playBgm(2);
    player.releaseAll();
    // This is the one check, as it holds both with a device and without.
    EXPECT_EQ(player.bgmBuffer, 0);
}

} // namespace
